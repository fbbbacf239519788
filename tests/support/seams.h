#pragma once

// The tests' hold on the platform's seams: message boxes recorded and
// answered, dialogs and boxes answered from an answer file, a clock the test
// moves and a frame length it fixes, program starts recorded, the shader
// probe answered, input devices pushed into the background or taken away,
// the graphics device lost or failing, a start-up step failed, a run ended
// after a number of passes, what the graphics device draws recorded.
// The first call installs the one seams object, which stays for the run.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pf_inputDevice.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_result.h"
#include "platform/pf_testSeams.h"

class c_timer;

struct shownMessageBox
{
    bool owned;
    std::string caption;
    std::string text;
    pf_messageBoxButtons buttons;
};
// Each recorded box answers `answer` (pf_resultOk for OK boxes).
void recordMessageBoxes(int answer);
void stopRecordingMessageBoxes();
const std::vector<shownMessageBox>& recordedMessageBoxes();

// The dialogs, and the boxes while none are recorded, take their answers
// from the answer file at `path` (pf_answerFile.h), read at the first answer;
// a new path starts it afresh, "" ends the answers.
void answerDialogsFrom(const std::string& path);

// The clock stands at `nanoseconds` and moves on by `stepPerReading` each
// time it is read (so a busy wait on it still ends); sleeps advance it.
void setTestClock(uint64_t nanoseconds, uint64_t stepPerReading = 0);
void advanceTestClock(uint64_t nanoseconds);
void clearTestClock();

// Every timer frame lasts exactly `seconds` (0 too) until frames are
// measured again; the frame's time stamp still comes from the clock.
void fixFrameTime(double seconds);
void measureFrameTime();
// The test clock at `milliseconds` and a frame of `timer` there: its time
// stamp is then exactly `milliseconds`, its frame time the fixed one.
void stepTimer(c_timer& timer, uint32_t milliseconds);

struct programStart
{
    std::string program;
    std::vector<std::string> arguments;
};
// Each recorded start succeeds or fails as `succeed` says (a recorded run
// exits with 1).
void recordProgramStarts(bool succeed);
void stopRecordingProgramStarts();
const std::vector<programStart>& recordedProgramStarts();

// The probe's create fails or succeeds, its query gives result and version.
void setShaderProbeAnswer(bool createSucceeds, pf_graphicsResult result, unsigned version);
void clearShaderProbeAnswer();

// No shown window has the focus while on (a window under the offscreen
// video driver never loses the focus by itself).
void inputForceBackground(bool on);
// Every device of the kind loses its acquisition now, as when another
// program takes the device; its next read says so.
void inputForceLoss(pf_inputDeviceKind kind);

// The next `lostAnswers` cooperative-level queries of the graphics device
// answer lost (negative: every one, until cleared), then it reports not
// reset until a reset succeeds.
void forceDeviceLoss(int lostAnswers);
// The next device call of the kind fails with `code`; the device itself
// stays fine.
void failNextDeviceCall(pf_deviceCall call, pf_graphicsResult code);
// No loss forced and no call failing any more (a fixture's teardown, so
// what one test left forced does not reach the next).
void clearDeviceFaults();

// The application's start-up step reports failure although it worked;
// pf_startupNone for none.
void failStartupStep(pf_startupStep step);

// The run ends after this many passes of the main loop (0: no limit).
void limitFrames(unsigned frames);

// A fresh recording of what the graphics devices draw, a line per target
// change ("target tex3", "target back"), clear, scene, effect, pass,
// parameter, texture binding, draw call, reset and present, kept until the
// next start or clear.
void startRecordingDraws();
void stopRecordingDraws();
const std::vector<std::string>& recordedDraws();
void clearRecordedDraws();
