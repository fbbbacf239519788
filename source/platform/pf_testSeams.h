#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pf_inputDevice.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_result.h"

// The application's start-up steps, in their order, each of which a test may
// fail although it worked.
enum pf_startupStep
{
    pf_startupNone,
    pf_startupDisplay,
    pf_startupTimer,
    pf_startupRandom,
    pf_startupInputCore,
    pf_startupInputState,
    pf_startupAudio,
    pf_startupGame
};

// Graphics device calls a test may make fail: present, reset, and the
// making of a texture, render target or buffer.
enum pf_deviceCall
{
    pf_deviceCallPresent,
    pf_deviceCallReset,
    pf_deviceCallCreate
};

// What a test puts in place of the person at the screen, the clock, the
// shell, the graphics probe and driver, the start-up and the other programs
// that may take the input devices, and how long a run lasts. The game
// installs one only for the test options on its command line
// (pf_commandLineSeams.h); each call that a seam leaves alone (every call,
// when none is installed) goes to the system.
class pf_testSeams
{
public:
    virtual ~pf_testSeams();

    // A message box about to be shown: true when the seam answers it.
    virtual bool answerMessageBox(bool owned, const char* caption, const char* text,
                                  pf_messageBoxButtons buttons, int& answer);
    // An open or save dialog about to run: true when the seam answers it,
    // `answer` then holding the path chosen, or "cancel" or "" for a cancel.
    virtual bool answerFileDialog(std::string& answer);
    // A program about to be started: true when the seam takes the start,
    // `started` then saying whether it worked.
    virtual bool takeProgramStart(const std::string& program, const std::vector<std::string>& arguments,
                                  bool& started);
    // While true the clock readings come from readClock (nanoseconds) and
    // sleeps go to sleep.
    virtual bool keepsTime();
    virtual uint64_t readClock();
    virtual void sleep(uint32_t milliseconds);
    // True when each frame lasts exactly `seconds` (0 included) rather than
    // the time the clock measured between frames.
    virtual bool fixesFrameTime(double& seconds);
    // True when the seam answers the shader probe itself.
    virtual bool answerShaderProbe(bool& createSucceeds, pf_graphicsResult& result, unsigned& version);
    // While true no window counts as in front for the input devices.
    virtual bool inputInBackground();
    // Losses forced on the devices of a kind so far; a device acquired
    // before the latest one has lost its acquisition.
    virtual unsigned forcedInputLosses(pf_inputDeviceKind kind);
    // A graphics device call of this kind about to run: the code it fails
    // with (the device itself stays fine), or pf_gfxOk to let it run.
    virtual pf_graphicsResult failDeviceCall(pf_deviceCall call);
    // Cooperative-level queries the graphics device still answers lost
    // (negative: every one), 0 when no loss is forced; each such query takes
    // one through takeLostAnswer. Once they are used up the device reports
    // not reset until a reset succeeds.
    virtual int forcedLostAnswers();
    virtual void takeLostAnswer();
    // The application's start-up step that reports failure although it
    // worked; pf_startupNone for none.
    virtual pf_startupStep failingStartupStep();
    // The run ends after this many passes of the main loop (0: no limit).
    virtual unsigned frameLimit();
    // Where the back buffer goes, as it stands after the last of those
    // passes, as a binary PPM file; "" for nowhere.
    virtual std::string captureFile();
    // The demo the run starts on instead of a menu; "" for the menu.
    virtual std::string firstDemo();
    // While true each line of the draw recording (pf_deviceRecording.h)
    // goes to recordDraw.
    virtual bool recordsDraws();
    virtual void recordDraw(const std::string& line);
};

// Null takes the seams out again.
void pf_installTestSeams(pf_testSeams* seams);
pf_testSeams* pf_installedTestSeams();
