#pragma once

// Shared by the level suites: a display with its render system, a timer
// stepped by hand, and small images written into the test's data folder.

#include <cstdint>
#include <string>
#include <vector>

#include "core/c_timer.h"
#include "graphics/resourceTesting.h"
#include "support/seams.h"
#include "support/testFiles.h"

// A width by height opaque grey PNG; its path.
std::string writeTestImage(const std::string& name, int width, int height);

class levelDisplayTest : public resourceTest
{
protected:
    void SetUp() override
    {
        resourceTest::SetUp();
        fixFrameTime(1.0 / 60.0);
        stepTimer(timer, 0);
    }

    void TearDown() override
    {
        measureFrameTime();
        clearTestClock();
        resourceTest::TearDown();
    }

    c_timer timer;
};
