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

#include <memory>
#include <new>

namespace
{
// Makes one demo and keeps it in `made` until the list is complete; a failed
// allocation becomes the demo's own message.
template <class demo>
demo* makeDemo(std::vector<std::unique_ptr<d_baseDemo>>& made, const char* failure)
{
    demo* one = new (std::nothrow) demo();
    if (!one)
        throw failure;
    made.emplace_back(one);
    return one;
}
}

bool d_makeGameDemos(std::vector<d_baseDemo*>& demos)
{
    // Demos are created in one order and listed, and so searched by name,
    // in another; a failure frees those made before it.
    std::vector<std::unique_ptr<d_baseDemo>> made;
    try
    {
        d_actorAnimationEditor* animationEditor =
            makeDemo<d_actorAnimationEditor>(made, "Failed to create actor animation editor");
        d_normalMapTester* normalMapTester = makeDemo<d_normalMapTester>(made, "Failed to create normal map tester");
        d_actorCreator* actorCreator = makeDemo<d_actorCreator>(made, "Failed to create actor creator");
        d_barrierEditor* barrierEditor = makeDemo<d_barrierEditor>(made, "Failed to create barrier editor");
        d_objectEditor* objectEditor = makeDemo<d_objectEditor>(made, "Failed to create object editor");
        d_backgroundEditor* backgroundEditor =
            makeDemo<d_backgroundEditor>(made, "Failed to create background editor");
        d_barrierPlacer* barrierPlacer = makeDemo<d_barrierPlacer>(made, "Failed to create barrier placer");
        d_objectPlacer* objectPlacer = makeDemo<d_objectPlacer>(made, "Failed to create object placer");
        d_foregroundEditor* foregroundEditor =
            makeDemo<d_foregroundEditor>(made, "Failed to create foreground editor");
        d_waypointEditor* waypointEditor = makeDemo<d_waypointEditor>(made, "Failed to create waypoint editor");
        d_levelDebugger* levelDebugger = makeDemo<d_levelDebugger>(made, "Failed to create level debugger");
        d_debugMenu* debugMenu = makeDemo<d_debugMenu>(made, "Failed to create debug menu");
        d_sampleLevel* sampleLevel = makeDemo<d_sampleLevel>(made, "Failed to create sampleLevel");
        d_level1* level1 = makeDemo<d_level1>(made, "Failed to create level1");
        d_mainMenu* mainMenu = makeDemo<d_mainMenu>(made, "Failed to create main menu");
        d_level2* level2 = makeDemo<d_level2>(made, "Failed to create level 2");
        d_credits* credits = makeDemo<d_credits>(made, "Failed to create credits");
        d_intro* intro = makeDemo<d_intro>(made, "Failed to create intro");
        d_ending* ending = makeDemo<d_ending>(made, "Failed to create ending");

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
    // The game object owns them from here.
    for (std::unique_ptr<d_baseDemo>& demo : made)
        demo.release();
    return true;
}
