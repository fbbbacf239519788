/*
 * Drives the global logger through open, log and close while the test controls the clock, the
 * answers to message boxes and the outcome of program starts. The fixture sets these three before
 * each of its tests, and a test that needs another answer or a failing start overrides them before
 * close, because close is where the prompt appears. The log is read back from disk once the logger
 * has closed, since close adds the last event and the closing tags. The function name test only
 * calls a static function, and the exit test runs its logger in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_resultText.h"
#include "platform/pf_clock.h"
#include "platform/pf_folders.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_result.h"
#include "platform/pf_shell.h"
#include "support/testFiles.h"
#include "support/seams.h"

namespace
{
// The test clock counts in nanoseconds, so 1250 * ms shows up in the log as 1s 250ms.
const uint64_t ms = 1000000u;

class logging : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starting at 1000 ms rather than 0 shows that event times count from open: the first
        // event of the golden log still reads 0s 0ms.
        setTestClock(1000 * ms);
        // With No as the answer, an error still prompts at close but nothing is launched.
        recordMessageBoxes(pf_resultNo);
        recordProgramStarts(true);
    }

    // The pattern spans the file, function and line elements, so it works only while these stay
    // adjacent and in this order. Events from other files keep their real line numbers, which the
    // golden test compares.
    static std::string readLog()
    {
        // The logger's own line numbers move with its source.
        return std::regex_replace(readTextFile(logger.getPath()), std::regex("(<file>c_logger.cpp</file>\n<function>[^<]*</function>\n"
                                                         "<line>)[0-9]+"),
                                  "$1*");
    }

    // Builds one event in the exact layout of the log. It escapes nothing, so the caller passes
    // text in the form it should have in the file, such as &lt; for a less-than sign.
    static std::string event(unsigned id, const char* type, const char* time, const char* file,
                             const char* function, const char* line, const char* message)
    {
        return std::string("<event>\n<id>") + std::to_string(id) + "</id>\n<type>" + type + "</type>\n<time>" + time +
               "</time>\n<file>" + file + "</file>\n<function>" + function + "</function>\n<line>" + line +
               "</line>\n<message>" + message + "</message>\n</event>\n";
    }
};
}

TEST_F(logging, WritesTheGoldenLog)
{
    // This event must not take an id either: the first one in the file is still number 1.
    logger.log(c_logger::levelError, "early.cpp", "f", 1, "before open: dropped");
    logger.open();
    advanceTestClock(1250 * ms);
    // The path mixes both kinds of separator, and only the part after the last one is expected,
    // c_main.cpp. The message holds three characters that XML text has to escape.
    logger.log(c_logger::levelDebug, "C:\\src/core\\c_main.cpp", "c_main::changeDemo", 12, "a & b < c > d");
    // Takes the total since open to 3723004 ms, less the 1250 already passed. That is 3600000 + 2
    // * 60000 + 3 * 1000 + 4, hence 1hr 2min 3s 4ms below.
    advanceTestClock(3723004 * ms - 1250 * ms);
    // XML 1.0 does not allow the bell character, so it is expected as the visible text \x07, while
    // a tab is legal and stays as it is.
    logger.log(c_logger::levelWarning, "plain.cpp", "freeFunction", 7, "bell\x07 tab\t done");
    // A level without a name is still written, as Undefined, and an empty message still makes a
    // full event.
    logger.log(5, "/a/b/odd.cpp", "x::y", 99, "");
    logger.close();

    std::string expected = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                           "<?xml-stylesheet type=\"text/xsl\" href=\"log.xsl\"?>\n"
                           "<log>\n<events>\n";
    expected += event(1, "Debug", "0hr 0min 0s 0ms", "c_logger.cpp", "c_logger::c_logger", "*", "Logger created");
    expected += event(2, "Debug", "0hr 0min 1s 250ms", "c_main.cpp", "c_main::changeDemo", "12",
                      "a &amp; b &lt; c &gt; d");
    expected += event(3, "Warning", "1hr 2min 3s 4ms", "plain.cpp", "freeFunction", "7", "bell\\x07 tab\t done");
    expected += event(4, "Undefined", "1hr 2min 3s 4ms", "odd.cpp", "x::y", "99", "");
    expected += event(5, "Debug", "1hr 2min 3s 4ms", "c_logger.cpp", "c_logger::~c_logger", "*",
                      "Shutting down logger");
    expected += "</events>\n</log>\n";
    EXPECT_EQ(readLog(), expected);
    EXPECT_EQ(logger.getPath(), pf_userFolder() + "log.xml");
    EXPECT_FALSE(logger.errorLogged()) << "an undefined level is no Error";
    EXPECT_TRUE(recordedMessageBoxes().empty()) << "no Error, no prompt";
}

TEST_F(logging, DebugModeDropsWarningsWithoutUsingTheirIds)
{
    setConfigBool("debugMode", true);
    logger.open();
    LOG_WARNING("dropped");
    LOG_DEBUG("kept debug");
    LOG_WARNING("dropped too");
    LOG_ERROR("kept error");
    EXPECT_EQ(logger.eventCount(), 3u);
    logger.close();
    std::string log = readLog();
    EXPECT_EQ(log.find("dropped"), std::string::npos);
    EXPECT_NE(log.find("<id>2</id>\n<type>Debug</type>"), std::string::npos);
    EXPECT_NE(log.find("<id>3</id>\n<type>Error</type>"), std::string::npos);
    // TEST_F puts its body into a class named after the suite and the test, so renaming either one
    // changes this string.
    EXPECT_NE(log.find("<function>logging_DebugModeDropsWarningsWithoutUsingTheirIds_Test::TestBody</function>"),
              std::string::npos);
}

TEST_F(logging, AnErrorOffersTheLogOnceAtClose)
{
    recordMessageBoxes(pf_resultYes);
    logger.open();
    LOG_ERROR("something broke");
    EXPECT_TRUE(logger.errorLogged());
    logger.close();
    // A second close must be a no-op: the checks below allow one prompt and one program start in
    // total.
    logger.close();
    ASSERT_EQ(recordedMessageBoxes().size(), 1u);
    const shownMessageBox& box = recordedMessageBoxes()[0];
    EXPECT_EQ(box.caption, "Uh oh.");
    EXPECT_EQ(box.text, "Errors occured. Would you like to view the log file?");
    EXPECT_EQ(box.buttons, pf_buttonsYesNo);
    EXPECT_FALSE(box.owned);
    ASSERT_EQ(recordedProgramStarts().size(), 1u);
    EXPECT_EQ(recordedProgramStarts()[0].arguments, std::vector<std::string>{logger.getPath()});
    EXPECT_NE(recordedProgramStarts()[0].program.find("xdg-open"), std::string::npos);
}

TEST_F(logging, ALogNoProgramOpensIsShownByItsFullPath)
{
    recordMessageBoxes(pf_resultYes);
    // Yes followed by a failed start leads to a second box. Index 0 is the question and index 1
    // the notice, which has only an OK button.
    recordProgramStarts(false);
    logger.open();
    LOG_ERROR("something broke");
    logger.close();
    ASSERT_EQ(recordedMessageBoxes().size(), 2u);
    const shownMessageBox& box = recordedMessageBoxes()[1];
    EXPECT_EQ(box.buttons, pf_buttonsOk);
    // Without this check a relative path found in the text would pass as the full one.
    ASSERT_EQ(logger.getPath()[0], '/');
    EXPECT_NE(box.text.find(logger.getPath()), std::string::npos) << box.text;
}

TEST_F(logging, AnErrorAnsweredNoOpensNothing)
{
    logger.open();
    LOG_ERROR("something broke");
    logger.close();
    EXPECT_EQ(recordedMessageBoxes().size(), 1u);
    EXPECT_TRUE(recordedProgramStarts().empty());
}

TEST_F(logging, ALogThatCannotBeCreatedWarnsOnceAndNeverPrompts)
{
    // A folder in the log file's place cannot be opened as a file.
    ASSERT_EQ(mkdir((pf_userFolder() + "log.xml").c_str(), 0755), 0);
    // The single box expected below comes from this failed open. The later error must not lead to
    // the usual question at close.
    logger.open();
    LOG_ERROR("nowhere to go");
    logger.close();
    ASSERT_EQ(recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(recordedMessageBoxes()[0].caption, "Uh Oh");
    // rfind limited to position 0 is a prefix test, so the rest of the text may vary.
    EXPECT_EQ(recordedMessageBoxes()[0].text.rfind("Failed to create log file.", 0), 0u);
    EXPECT_TRUE(recordedProgramStarts().empty());
}

TEST_F(logging, CopiesTheStylesheetWithoutOverwriting)
{
    std::string target = pf_userFolder() + "log.xsl";
    // The first open puts the stylesheet beside the log, where the href in the log's header looks
    // for it.
    logger.open();
    logger.close();
    EXPECT_TRUE(pf_fileExists(target));

    { std::ofstream(target) << "mine"; }
    logger.open();
    logger.close();
    std::ifstream kept(target);
    std::string text;
    // Reads one word, which is the whole file as long as it was kept. A fresh copy of the
    // stylesheet would give a different first word.
    kept >> text;
    EXPECT_EQ(text, "mine");
}

TEST(loggerFunctionName, KeepsClassAndMethod)
{
    // Return type, parameters and {anonymous} drop out, wherever the latter stands in the chain.
    // The operator() row shows that cutting at the first parenthesis is not enough, and the
    // std::map row that a return type may itself hold colons, commas and spaces.
    const char* cases[][2] = {
        {"bool c_main::changeDemo(const char*)", "c_main::changeDemo"},
        {"virtual void d_level1::customShutdown()", "d_level1::customShutdown"},
        {"const char* makeRelativePath(c_string&)", "makeRelativePath"},
        {"int main()", "main"},
        {"std::map<int, int> g_x::table(int)", "g_x::table"},
        {"void l_level::operator()(int)", "l_level::operator()"},
        {"bool {anonymous}::fileDialog(bool, c_string&)", "fileDialog"},
        {"void a::{anonymous}::helper()", "a::helper"},
    };
    for (auto& c : cases)
        EXPECT_EQ(c_logger::functionName(c[0]), c[1]) << c[0];
}

TEST_F(logging, ResultHelpersLogTheTextOfTheCode)
{
    struct resultCase
    {
        int helper; // 0 graphics, 1 input, 2 audio
        long code;
        bool failed;
        const char* type; // "" when nothing is logged
        const char* messageStart;
    };
    // A success code can still carry a text and is then logged as a Warning while the helper
    // returns false. Codes without a text of their own, -1000 and 999, still count as failures and
    // get a general message. The value 5 is a plain success for the first two helpers and logs
    // nothing.
    const resultCase cases[] = {
        {0, pf_gfxDeviceLost, true, "Error",
         "D3DERR_DEVICELOST - The device has been lost but cannot be reset at this time."},
        {0, pf_gfxOutOfMemory, true, "Error",
         "E_OUTOFMEMORY - Direct3D could not allocate sufficient memory to complete the call."},
        {0, -1000, true, "Error", "Undocumented Direct3D Error"},
        {0, pf_gfxNoAutogen, false, "Warning", "D3DOK_NOAUTOGEN - This is a success code."},
        {0, pf_gfxOk, false, "", ""},
        {0, 5, false, "", ""},
        {1, pf_inAccessDenied, true, "Error", "DIERR_HANDLEEXISTS - "},
        {1, pf_inInputLost, true, "Error", "DIERR_INPUTLOST - "},
        {1, -1000, true, "Error", "Undocumented DirectInput Error"},
        {1, pf_inBufferOverflow, false, "Warning",
         "DI_BUFFEROVERFLOW - The device buffer overflowed and some input was lost."},
        {1, 5, false, "", ""},
        {1, pf_inOk, false, "", ""},
        {2, pf_audioOk, false, "", ""},
        {2, pf_audioFileNotFound, true, "Error", "FMOD Error: (1) File not found."},
        {2, 999, true, "Error", "FMOD Error: (999) "},
    };
    // Indexed by the helper field, so the order must match the dispatch below. The same names are
    // expected as the function in the log.
    const char* helpers[] = {"d3dFailed", "diFailed", "fmodFailed"};
    logger.open();
    for (const resultCase& c : cases)
    {
        uint32_t before = logger.eventCount();
        bool failed = c.helper == 0 ? d3dFailed(c.code) : c.helper == 1 ? diFailed(c.code) : fmodFailed(int(c.code));
        EXPECT_EQ(failed, c.failed) << helpers[c.helper] << " " << c.code;
        EXPECT_EQ(logger.eventCount(), before + (c.type[0] ? 1u : 0u)) << helpers[c.helper] << " " << c.code;
    }
    logger.close();
    std::string log = readLog();
    for (const resultCase& c : cases)
    {
        if (!c.type[0])
            continue;
        std::string block = std::string("<type>") + c.type + "</type>";
        std::string function = std::string("<function>") + helpers[c.helper] + "</function>";
        std::string message = std::string("<message>") + c.messageStart;
        size_t at = log.find(message);
        ASSERT_NE(at, std::string::npos) << message;
        // Going back from the message to the nearest event start gives a slice that holds the type
        // and function of this event and of no neighbour.
        size_t start = log.rfind("<event>", at);
        std::string eventText = log.substr(start, at - start);
        EXPECT_NE(eventText.find(block), std::string::npos) << message;
        EXPECT_NE(eventText.find(function), std::string::npos) << message;
    }
}

TEST(loggerAtExit, TheDestructorClosesTheLogAndOffersIt)
{
    // EXPECT_EXIT runs its block in a child process, so the parent shares only the file with it
    // and needs the path. std::exit destroys static objects, which is how the logger's destructor
    // comes to run there.
    std::string path = pf_userFolder() + "log.xml";
    EXPECT_EXIT(
        {
            recordMessageBoxes(pf_resultYes);
            recordProgramStarts(true);
            logger.open();
            LOG_ERROR("left open until exit");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::string log = readTextFile(path);
    EXPECT_NE(log.find("<message>Shutting down logger</message>"), std::string::npos);
    // The two closing tags with their line ends are 10 + 7 = 17 characters. A shorter log would
    // make the subtraction wrap and substr throw.
    ASSERT_GE(log.size(), 17u);
    EXPECT_EQ(log.substr(log.size() - 17), "</events>\n</log>\n");
}
