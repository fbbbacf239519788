#include "demos/d_gameDemos.h"

#include "core/c_logger.h"
#include "demos/d_baseDemo.h"
#include "demos/d_credits.h"
#include "demos/d_debugMenu.h"
#include "demos/d_ending.h"
#include "demos/d_intro.h"
#include "demos/d_level1.h"
#include "demos/d_level2.h"
#include "demos/d_mainMenu.h"
#include "demos/d_sampleLevel.h"

#include <new>

namespace
{
// Makes one demo; a failed allocation becomes the demo's own message.
template <class demo>
demo* makeDemo(const char* failure)
{
    demo* made = new (std::nothrow) demo();
    if (!made)
        throw failure;
    return made;
}
}

bool d_makeGameDemos(std::vector<d_baseDemo*>& demos)
{
    // Demos are created in one order and listed, and so searched by name,
    // in another; each demo takes its place in both as it is written.
    d_debugMenu* debugMenu = nullptr;
    d_sampleLevel* sampleLevel = nullptr;
    d_level1* level1 = nullptr;
    d_mainMenu* mainMenu = nullptr;
    d_level2* level2 = nullptr;
    d_credits* credits = nullptr;
    d_intro* intro = nullptr;
    d_ending* ending = nullptr;
    try
    {
        debugMenu = makeDemo<d_debugMenu>("Failed to create debug menu");
        sampleLevel = makeDemo<d_sampleLevel>("Failed to create sampleLevel");
        level1 = makeDemo<d_level1>("Failed to create level1");
        mainMenu = makeDemo<d_mainMenu>("Failed to create main menu");
        level2 = makeDemo<d_level2>("Failed to create level 2");
        credits = makeDemo<d_credits>("Failed to create credits");
        intro = makeDemo<d_intro>("Failed to create intro");
        ending = makeDemo<d_ending>("Failed to create ending");
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        // Those made before the failure are nobody's otherwise.
        delete debugMenu;
        delete sampleLevel;
        delete level1;
        delete mainMenu;
        delete level2;
        delete credits;
        delete intro;
        delete ending;
        return false;
    }
    demos = {debugMenu, sampleLevel, level1, mainMenu, level2, credits, intro, ending};
    return true;
}
