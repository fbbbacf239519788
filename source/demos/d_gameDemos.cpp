/*
 * Makes one object of every demo and hands the complete list to the caller, or nothing at all.
 * Ownership moves in steps: each new demo goes into a temporary vector, is then moved into a
 * second one in listing order, and that one finally replaces the caller's. A demo that cannot be
 * made ends the work through an exception that does not leave the function.
 */
#include "demos/d_gameDemos.h"

#include "core/c_factory.h"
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

namespace
{
// Thrown by makeDemo once its failure is logged: the list stops there.
struct demoNotMade
{
};

// Makes one demo and keeps it in `made` until the list is complete; a failed
// allocation logs the demo's own message.
template <class demo>
demo* makeDemo(std::vector<std::unique_ptr<d_baseDemo>>& made, const char* failure, const c_logSite& site)
{
    // The null first text leaves only the failure message to differ between demos.
    std::unique_ptr<demo> one = c_makeOwned<demo>(c_factoryTexts{nullptr, failure, nullptr, nullptr}, site);
    if (!one)
        throw demoNotMade();
    // Taken before the move, which leaves `one` empty. The pointer stays valid when the vector
    // grows, because it refers to the demo and not to the vector's slot.
    demo* kept = one.get();
    made.push_back(std::move(one));
    return kept;
}
}

// On false the caller's vector is as it was, since it is assigned only after every demo exists.
bool d_makeGameDemos(std::vector<std::unique_ptr<d_baseDemo>>& demos)
{
    // Demos are created in one order and listed, and so searched by name,
    // in another; a failure frees those made before it.
    std::vector<std::unique_ptr<d_baseDemo>> made;
    // Taken once and shared by all the calls, so each failure is logged with this function's site
    // and not one inside makeDemo.
    const c_logSite site = C_LOG_SITE;
    try
    {
        // The plain pointers own nothing; they only let the listing below name each demo in its
        // own order.
        d_actorAnimationEditor* animationEditor =
            makeDemo<d_actorAnimationEditor>(made, "Failed to create actor animation editor", site);
        d_normalMapTester* normalMapTester =
            makeDemo<d_normalMapTester>(made, "Failed to create normal map tester", site);
        d_actorCreator* actorCreator = makeDemo<d_actorCreator>(made, "Failed to create actor creator", site);
        d_barrierEditor* barrierEditor = makeDemo<d_barrierEditor>(made, "Failed to create barrier editor", site);
        d_objectEditor* objectEditor = makeDemo<d_objectEditor>(made, "Failed to create object editor", site);
        d_backgroundEditor* backgroundEditor =
            makeDemo<d_backgroundEditor>(made, "Failed to create background editor", site);
        d_barrierPlacer* barrierPlacer = makeDemo<d_barrierPlacer>(made, "Failed to create barrier placer", site);
        d_objectPlacer* objectPlacer = makeDemo<d_objectPlacer>(made, "Failed to create object placer", site);
        d_foregroundEditor* foregroundEditor =
            makeDemo<d_foregroundEditor>(made, "Failed to create foreground editor", site);
        d_waypointEditor* waypointEditor = makeDemo<d_waypointEditor>(made, "Failed to create waypoint editor", site);
        d_levelDebugger* levelDebugger = makeDemo<d_levelDebugger>(made, "Failed to create level debugger", site);
        d_debugMenu* debugMenu = makeDemo<d_debugMenu>(made, "Failed to create debug menu", site);
        d_sampleLevel* sampleLevel = makeDemo<d_sampleLevel>(made, "Failed to create sampleLevel", site);
        d_level1* level1 = makeDemo<d_level1>(made, "Failed to create level1", site);
        d_mainMenu* mainMenu = makeDemo<d_mainMenu>(made, "Failed to create main menu", site);
        d_level2* level2 = makeDemo<d_level2>(made, "Failed to create level 2", site);
        d_credits* credits = makeDemo<d_credits>(made, "Failed to create credits", site);
        d_intro* intro = makeDemo<d_intro>(made, "Failed to create intro", site);
        d_ending* ending = makeDemo<d_ending>(made, "Failed to create ending", site);

        // A new demo must be added both above and here. One left out here would stay in `made` and
        // be freed on return, never reaching the game. The orders differ: the debug menu is made
        // twelfth but listed fifth.
        const d_baseDemo* const listed[] = {
            animationEditor, normalMapTester,  actorCreator,  barrierEditor, debugMenu,
            objectEditor,    backgroundEditor, barrierPlacer, objectPlacer,  foregroundEditor,
            waypointEditor,  sampleLevel,      level1,        mainMenu,      levelDebugger,
            level2,          credits,          intro,         ending};
        // The game object owns them from here.
        std::vector<std::unique_ptr<d_baseDemo>> list;
        // Each step takes the demo's ownership out of `made` and puts it at the end of the list,
        // so no demo has two owners.
        for (const d_baseDemo* demo : listed)
            list.push_back(c_removeOwned(made, demo));
        // Whatever the caller's vector held before is freed by this assignment.
        demos = std::move(list);
    }
    catch (const demoNotMade&)
    {
        // Returning destroys `made` and with it the demos created so far. Only demoNotMade is
        // caught; any other exception passes on to the caller.
        return false;
    }
    return true;
}
