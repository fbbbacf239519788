/*
 * Keeps one object of switches, prepared answers and recordings, which the platform queries
 * through the virtual methods of pf_testSeams. The free functions below are the tests' side: they
 * set its fields or hand out its recordings. The object is created and installed by whichever of
 * them runs first, and its state then lasts from test to test until the matching stop, clear or
 * measure function, or another set call, changes it.
 */
#include "support/seams.h"

#include "core/c_timer.h"
#include "platform/pf_answerFile.h"
#include "platform/pf_testSeams.h"

namespace
{
class testSeams : public pf_testSeams
{
public:
    // Recording takes precedence over the answer file, so a recorded box uses up no answer from
    // it. An OK box gets pf_resultOk whatever boxAnswer holds. False means that neither source is
    // active, and answer is left untouched.
    bool answerMessageBox(bool owned, const char* caption, const char* text, pf_messageBoxButtons buttons,
                          int& answer) override
    {
        if (recordingBoxes)
        {
            boxes.push_back({owned, caption, text, buttons});
            answer = buttons == pf_buttonsOk ? pf_resultOk : boxAnswer;
            return true;
        }
        if (!answers.inUse())
            return false;
        answer = answers.nextBoxAnswer(buttons);
        return true;
    }

    bool answerFileDialog(std::string& answer) override
    {
        if (!answers.inUse())
            return false;
        answer = answers.next();
        return true;
    }

    bool takeProgramStart(const std::string& program, const std::vector<std::string>& arguments,
                          bool& started) override
    {
        if (!recordingStarts)
            return false;
        starts.push_back({program, arguments});
        started = startsSucceed;
        return true;
    }

    bool keepsTime() override { return clockOn; }

    // Returns the time before adding the step: from 100 with a step of 5, successive readings give
    // 100, 105 and 110.
    uint64_t readClock() override
    {
        uint64_t now = clockNow;
        clockNow += clockStep;
        return now;
    }

    // Widened before multiplying, since 5000 ms is already 5,000,000,000 ns and would overflow 32
    // bits.
    void sleep(uint32_t milliseconds) override { clockNow += uint64_t(milliseconds) * 1000000u; }

    // Writes seconds even when it returns false, so the result alone tells whether the value
    // counts.
    bool fixesFrameTime(double& seconds) override
    {
        seconds = frameSeconds;
        return framesFixed;
    }

    bool answerShaderProbe(bool& createSucceeds, pf_graphicsResult& result, unsigned& version) override
    {
        if (!probeAnswered)
            return false;
        createSucceeds = probeCreates;
        result = probeResult;
        version = probeVersion;
        return true;
    }

    bool inputInBackground() override { return background; }

    // A running total that is never reset here: two forced losses of the keyboard read as 2 from
    // then on. Every kind other than the keyboard shares the second slot.
    unsigned forcedInputLosses(pf_inputDeviceKind kind) override
    {
        return losses[kind == pf_deviceKeyboard ? 0 : 1];
    }

    pf_graphicsResult failDeviceCall(pf_deviceCall call) override
    {
        // One call each, as a fault is injected for the next call only.
        pf_graphicsResult code = deviceFailures[call];
        deviceFailures[call] = pf_gfxOk;
        return code;
    }

    int forcedLostAnswers() override { return lostAnswers; }

    // Counts a positive number down to zero and leaves a negative one alone, which is how -1 lasts
    // until it is cleared or replaced.
    void takeLostAnswer() override
    {
        if (lostAnswers > 0)
            --lostAnswers;
    }

    pf_startupStep failingStartupStep() override { return startupStep; }

    unsigned frameLimit() override { return frames; }

    bool recordsDraws() override { return recordingDraws; }

    // Appends without looking at recordingDraws, so the caller has to ask recordsDraws first.
    void recordDraw(const std::string& line) override { draws.push_back(line); }

    bool recordingBoxes = false;
    int boxAnswer = pf_resultOk;
    std::vector<shownMessageBox> boxes;
    pf_answerFile answers;
    bool recordingStarts = false;
    bool startsSucceed = true;
    std::vector<programStart> starts;
    bool clockOn = false;
    uint64_t clockNow = 0;
    uint64_t clockStep = 0;
    bool framesFixed = false;
    double frameSeconds = 0.0;
    bool probeAnswered = false;
    bool probeCreates = true;
    pf_graphicsResult probeResult = pf_gfxOk;
    unsigned probeVersion = 0;
    bool background = false;
    unsigned losses[2] = {0, 0};
    // Indexed directly by pf_deviceCall, so pf_deviceCallCreate has to stay the highest value of
    // that enum; a larger one would index past the end.
    pf_graphicsResult deviceFailures[pf_deviceCallCreate + 1] = {};
    int lostAnswers = 0;
    pf_startupStep startupStep = pf_startupNone;
    unsigned frames = 0;
    bool recordingDraws = false;
    std::vector<std::string> draws;
};

// Made on first use and never destroyed: the logger's close at exit may
// still show a box or start a program.
testSeams& seams()
{
    static testSeams* installed = nullptr;
    if (!installed)
    {
        installed = new testSeams;
        pf_installTestSeams(installed);
    }
    return *installed;
}
} // namespace

void recordMessageBoxes(int answer)
{
    seams().recordingBoxes = true;
    seams().boxAnswer = answer;
    seams().boxes.clear();
}

// The boxes recorded so far stay readable. Later ones fall through to the answer file, if one is
// in use.
void stopRecordingMessageBoxes()
{
    seams().recordingBoxes = false;
}

// This is the live list, not a copy: it grows with further boxes and is emptied by the next
// recordMessageBoxes.
const std::vector<shownMessageBox>& recordedMessageBoxes()
{
    return seams().boxes;
}

void answerDialogsFrom(const std::string& path)
{
    seams().answers.use(path);
}

void setTestClock(uint64_t nanoseconds, uint64_t stepPerReading)
{
    seams().clockOn = true;
    seams().clockNow = nanoseconds;
    seams().clockStep = stepPerReading;
}

// Adds to the stored time without switching the clock on, and a later setTestClock overwrites the
// sum.
void advanceTestClock(uint64_t nanoseconds)
{
    seams().clockNow += nanoseconds;
}

void clearTestClock()
{
    seams().clockOn = false;
}

void fixFrameTime(double seconds)
{
    seams().framesFixed = true;
    seams().frameSeconds = seconds;
}

void measureFrameTime()
{
    seams().framesFixed = false;
}

// Leaves the test clock on with a step of 0, so repeated readings within the frame agree. The time
// is absolute: 1500 puts the clock at 1,500,000,000 ns, whatever it showed before.
void stepTimer(c_timer& timer, uint32_t milliseconds)
{
    setTestClock(uint64_t(milliseconds) * 1000000u);
    timer.frame();
}

void recordProgramStarts(bool succeed)
{
    seams().recordingStarts = true;
    seams().startsSucceed = succeed;
    seams().starts.clear();
}

void stopRecordingProgramStarts()
{
    seams().recordingStarts = false;
}

const std::vector<programStart>& recordedProgramStarts()
{
    return seams().starts;
}

void setShaderProbeAnswer(bool createSucceeds, pf_graphicsResult result, unsigned version)
{
    seams().probeAnswered = true;
    seams().probeCreates = createSucceeds;
    seams().probeResult = result;
    seams().probeVersion = version;
}

void clearShaderProbeAnswer()
{
    seams().probeAnswered = false;
}

void inputForceBackground(bool on)
{
    seams().background = on;
}

void inputForceLoss(pf_inputDeviceKind kind)
{
    seams().losses[kind == pf_deviceKeyboard ? 0 : 1]++;
}

// Replaces the remaining count instead of adding to it, so 0 ends a forced loss early.
void forceDeviceLoss(int lostAnswers)
{
    seams().lostAnswers = lostAnswers;
}

// Holds one pending code per kind of call: a second code for the same kind replaces the first,
// while different kinds wait independently.
void failNextDeviceCall(pf_deviceCall call, pf_graphicsResult code)
{
    seams().deviceFailures[call] = code;
}

// Covers only the graphics device; forced input losses and a failing start-up step stay as they
// are.
void clearDeviceFaults()
{
    seams().lostAnswers = 0;
    for (pf_graphicsResult& code : seams().deviceFailures)
        code = pf_gfxOk;
}

void failStartupStep(pf_startupStep step)
{
    seams().startupStep = step;
}

void limitFrames(unsigned frames)
{
    seams().frames = frames;
}

void startRecordingDraws()
{
    seams().recordingDraws = true;
    seams().draws.clear();
}

void stopRecordingDraws()
{
    seams().recordingDraws = false;
}

const std::vector<std::string>& recordedDraws()
{
    return seams().draws;
}

// Empties the list while leaving recording switched on or off as it was, so a test can look at one
// stretch of drawing at a time.
void clearRecordedDraws()
{
    seams().draws.clear();
}
