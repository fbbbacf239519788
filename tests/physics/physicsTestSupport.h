#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "platform/pf_messageBox.h"
#include "physics/p_scene.h"
#include "support/logReader.h"
#include "support/testFiles.h"
#include "support/seams.h"

// Opens the game's log in the test's own per-user folder, so tests can count
// the events a call logged. The exit prompt after an Error is answered "No".
inline void openTestLog()
{
    recordMessageBoxes(pf_resultNo);
    logger.open();
}

// A file in the test's private folder holding the given text.
inline std::string writeFixture(const char* name, const std::string& text)
{
    return writeTempFile(name, text);
}

// The tools' scene: gravity (0, 1200), drag 50, three passes.
inline bool createToolScene(p_scene& scene, bool useTree = false, int iterations = 3)
{
    return scene.create(useTree, vector2(0.0f, 1200.0f), 50.0f, iterations,
                        rect(-10000.0f, -10000.0f, 10000.0f, 10000.0f));
}

// A timer stepping at exactly dt seconds.
inline c_timer fixedTimer(double dt)
{
    c_timer timer;
    fixFrameTime(dt);
    timer.frame();
    return timer;
}
