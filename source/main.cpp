// The program's entry point: one running copy at a time, then the game.

#include "ai/ai_brainMaker.h"
#include "core/c_factory.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "demos/d_gameDemos.h"
#include "level/l_player.h"
#include "platform/pf_commandLineSeams.h"
#include "platform/pf_folders.h"
#include "platform/pf_singleInstance.h"
#include "platform/pf_termination.h"
#include "platform/pf_video.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace
{
// A failed run says in one line on standard error why, as far as it is
// known here, and which log tells the rest.
void reportFailure(bool gameFolderFound)
{
    std::string log = logger.getPath();
    if (!log.empty() && log[0] != '/')
        log = pf_currentDirectory() + "/" + log;
    std::string reason = "Ostvallenmir stopped on an error.";
    if (!gameFolderFound)
        reason = "Ostvallenmir cannot find its folder base/, neither in " + pf_currentDirectory() +
                 " nor beside the program in " + pf_executableFolder() + ".";
    else if (pf_noDisplay())
        reason = pf_noDisplayMessage();
    std::fprintf(stderr, "%s The log tells more: %s\n", reason.c_str(), log.c_str());
}
}

int main(int argc, char** argv)
{
    // The test options, read before the move to the game folder so that a
    // relative answer file is found. Once installed they stay for good: the
    // log's close at exit may still show a box.
    std::unique_ptr<pf_commandLineSeams> testOptions = c_makeOwned<pf_commandLineSeams>(
        c_factoryTexts{nullptr, nullptr, nullptr, nullptr}, C_LOG_SITE,
        [&](pf_commandLineSeams& options) { return options.read(argc, argv); });
    if (testOptions)
        pf_installTestSeams(testOptions.release());

    // Every path the game opens is relative to the folder holding base/, so a
    // start from elsewhere (a desktop launcher, a terminal in the build
    // folder) moves there before anything is opened.
    bool gameFolderFound = pf_enterGameFolder();
    // From here on SIGTERM and SIGINT end the game cleanly, boxes or not.
    pf_catchTerminationSignals();

    // Before the log is opened, so a second copy never truncates the log of
    // the one that runs.
    pf_singleInstance guard;
    bool first = guard.acquire("qhtr517");
    if (!first && !guard.failed())
    {
        guard.askRunningToRaise();
        return 0;
    }

    logger.open();
    if (guard.failed())
        LOG_WARNING("Could not take the single-instance lock; running without it.");

    // The level stands below the AI: its zombies get their brains from here,
    // as the game object gets its demos.
    l_player::setBrainMaker(ai_makeBrain);
    std::unique_ptr<c_main> game;
    try
    {
        game = std::make_unique<c_main>(d_makeGameDemos);
    }
    catch (const std::bad_alloc&)
    {
        LOG_ERROR("Not enough virtual memory to run this application.");
        reportFailure(gameFolderFound);
        return 1;
    }
    mainApp = game.get();
    game->setInstanceGuard(&guard);

    LOG_DEBUG("Running the application.");
    game->run(nullptr);
    guard.release();
    bool failed = game->failed() || pf_noDisplay();
    mainApp = nullptr;
    game.reset();
    if (failed)
        reportFailure(gameFolderFound);
    // Only a normal quit (a termination signal included) ends with 0.
    return failed ? 1 : 0;
}
