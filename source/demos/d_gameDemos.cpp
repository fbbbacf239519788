#include "demos/d_gameDemos.h"

#include "core/c_logger.h"
#include "demos/d_baseDemo.h"
#include "demos/d_credits.h"
#include "demos/d_debugMenu.h"
#include "demos/d_ending.h"
#include "demos/d_intro.h"
#include "demos/d_mainMenu.h"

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
    try
    {
        d_debugMenu* debugMenu = makeDemo<d_debugMenu>("Failed to create debug menu");
        d_mainMenu* mainMenu = makeDemo<d_mainMenu>("Failed to create main menu");
        d_credits* credits = makeDemo<d_credits>("Failed to create credits");
        d_intro* intro = makeDemo<d_intro>("Failed to create intro");
        d_ending* ending = makeDemo<d_ending>("Failed to create ending");

        demos = {debugMenu, mainMenu, credits, intro, ending};
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        return false;
    }
    return true;
}
