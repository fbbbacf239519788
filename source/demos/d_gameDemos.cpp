#include "demos/d_gameDemos.h"

#include "core/c_logger.h"
#include "demos/d_actorAnimationEditor.h"
#include "demos/d_actorCreator.h"
#include "demos/d_backgroundEditor.h"
#include "demos/d_barrierEditor.h"
#include "demos/d_barrierPlacer.h"
#include "demos/d_baseDemo.h"
#include "demos/d_credits.h"
#include "demos/d_debugMenu.h"
#include "demos/d_ending.h"
#include "demos/d_foregroundEditor.h"
#include "demos/d_intro.h"
#include "demos/d_level1.h"
#include "demos/d_level2.h"
#include "demos/d_levelDebugger.h"
#include "demos/d_mainMenu.h"
#include "demos/d_normalMapTester.h"
#include "demos/d_objectEditor.h"
#include "demos/d_objectPlacer.h"
#include "demos/d_sampleLevel.h"
#include "demos/d_waypointEditor.h"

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
        d_actorAnimationEditor* animationEditor =
            makeDemo<d_actorAnimationEditor>("Failed to create actor animation editor");
        d_normalMapTester* normalMapTester = makeDemo<d_normalMapTester>("Failed to create normal map tester");
        d_actorCreator* actorCreator = makeDemo<d_actorCreator>("Failed to create actor creator");
        d_barrierEditor* barrierEditor = makeDemo<d_barrierEditor>("Failed to create barrier editor");
        d_objectEditor* objectEditor = makeDemo<d_objectEditor>("Failed to create object editor");
        d_backgroundEditor* backgroundEditor = makeDemo<d_backgroundEditor>("Failed to create background editor");
        d_barrierPlacer* barrierPlacer = makeDemo<d_barrierPlacer>("Failed to create barrier placer");
        d_objectPlacer* objectPlacer = makeDemo<d_objectPlacer>("Failed to create object placer");
        d_foregroundEditor* foregroundEditor = makeDemo<d_foregroundEditor>("Failed to create foreground editor");
        d_waypointEditor* waypointEditor = makeDemo<d_waypointEditor>("Failed to create waypoint editor");
        d_levelDebugger* levelDebugger = makeDemo<d_levelDebugger>("Failed to create level debugger");
        d_debugMenu* debugMenu = makeDemo<d_debugMenu>("Failed to create debug menu");
        d_sampleLevel* sampleLevel = makeDemo<d_sampleLevel>("Failed to create sampleLevel");
        d_level1* level1 = makeDemo<d_level1>("Failed to create level1");
        d_mainMenu* mainMenu = makeDemo<d_mainMenu>("Failed to create main menu");
        d_level2* level2 = makeDemo<d_level2>("Failed to create level 2");
        d_credits* credits = makeDemo<d_credits>("Failed to create credits");
        d_intro* intro = makeDemo<d_intro>("Failed to create intro");
        d_ending* ending = makeDemo<d_ending>("Failed to create ending");

        demos = {animationEditor, normalMapTester, actorCreator, barrierEditor,    debugMenu,
                 objectEditor,    backgroundEditor, barrierPlacer, objectPlacer,   foregroundEditor,
                 waypointEditor,  sampleLevel,      level1,        mainMenu,       levelDebugger,
                 level2,          credits,          intro,         ending};
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        return false;
    }
    return true;
}
