/*
 * Builds the level's parts, updates them once a call, takes them down again, and manages the
 * players and cursor that come and go in between. create has to succeed before a player or cursor
 * is added, because both are made from pointers that it stores. The parts are members that know
 * one another by address, so the level has to stay where it is in memory while they are in use.
 * Players are owned by the list here, and other code holds plain pointers to them. Positions are
 * in world units except for the cursor's own target, which is kept in screen units.
 */
#include "level/l_level.h"

#include <functional>

#include "core/c_config.h"
#include "core/c_factory.h"
#include "core/c_logger.h"
#include "level/l_player.h"

namespace
{
// One row of create's table. announce is logged before make runs, so when a part fails the log
// shows its announcement followed directly by its failure text.
struct createStep
{
    const char* announce;
    const char* failure;
    std::function<bool()> make;
};

const c_factoryTexts playerTexts = {"Allocating memory for new player.", "Failed to allocate memory for new player.",
                                    "Creating player.", "Failed to setup player."};
}

// Compared with a strict less-than in update: with the focus at (1000, 500), a player at (2399,
// 500) is 1399 away and active, while one at (2400, 500) is exactly 1400 away and not.
const float l_level::physicsRange = 1400.0f;

l_level::l_level()
    : m_cursorPresent(false), m_renderSystem(nullptr), m_scene(nullptr), m_timer(nullptr), m_effect(nullptr)
{
}

// The owner destroys the level first, which empties the player list.
l_level::~l_level() {}

bool l_level::create(int tilesX, int tilesY, g_renderSystem* renderSystem, p_scene* scene, c_timer* timer,
                     g_effect* effect)
{
    // Each part in turn; the first that fails ends the create, and the
    // owner's destroy gives back what the earlier ones made.
    const createStep steps[] = {
        {"Creating level sound manager.", "Failed to create the level sound manager.",
         [&] { return m_soundManager.create(getConfigInt("numProjectiles"), timer); }},
        {"Creating special effect system for level.", "Failed to create effect system for level.",
         [&] { return m_effectSystem.create(renderSystem, effect, timer, this); }},
        {"Creating powerup manager for level.", "Failed to create the powerup manager.",
         [&] { return m_powerupManager.create(timer, renderSystem, effect, &m_effectSystem, this); }},
        {"Creating projectile manager for level.", "Failed to create projectile manager.",
         [&] {
             return m_projectileManager.create(getConfigInt("maxProjectiles"), renderSystem, scene, timer,
                                               &m_effectSystem, &m_soundManager);
         }},
        {"Creating background for level.", "Failed to create background for level.",
         [&] { return m_background.create(tilesX, tilesY, renderSystem, &m_effectSystem); }},
        {"Creating barrier layer for level.", "Failed to create barrier layer for level.",
         [&] { return m_barrierLayer.create(renderSystem, scene, &m_effectSystem); }},
        {"Creating object layer for level.", "Failed to create object layer for level.",
         [&] { return m_objectLayer.create(renderSystem, scene, &m_effectSystem); }},
        {"Creating foreground layer for level.", "Failed to create foreground layer for level.",
         [&] { return m_foreground.create(renderSystem, scene, &m_effectSystem); }},
        {"Creating camera for level.", "Failed to create camera for level.", [&] { return m_camera.create(timer); }},
        {"Creating water for level.", "Failed to create water for level.",
         [&] {
             return m_water.create(getConfigString("surf_water").c_str(), renderSystem, effect, timer,
                                   &m_effectSystem);
         }},
    };
    // The makers capture create's parameters by reference, so they may run only inside this call;
    // a step kept for later would read dead variables.
    for (const createStep& step : steps)
    {
        LOG_DEBUG(step.announce);
        if (!step.make())
        {
            LOG_ERROR(step.failure);
            return false;
        }
    }

    // Players still listed belong to a level that was never destroyed; create
    // expects a fresh or destroyed level.
    std::vector<std::unique_ptr<l_player>>().swap(m_players);
    // Reached only when no step failed. A create that stops early leaves these fields as they
    // were, so the stored pointers tell nothing about how far it got.
    m_cursorPresent = false;
    m_renderSystem = renderSystem;
    m_scene = scene;
    m_playerStart = rect();
    m_playerEnd = rect();
    m_timer = timer;
    m_effect = effect;
    return true;
}

// Shared by destroy and by build, which empties the list before it loads players. Each player is
// told to destroy itself before its memory goes, and until the final swap the slots already
// handled hold null.
void l_level::destroyPlayers()
{
    LOG_DEBUG("Destroying players.");
    for (std::unique_ptr<l_player>& player : m_players)
    {
        player->destroy();
        player.reset();
    }
    // Swapping with an empty temporary also gives back the list's storage, which clear would keep.
    std::vector<std::unique_ptr<l_player>>().swap(m_players);
}

// Calls each part's destroy whether or not its create was reached, so a part's destroy has to
// accept a part that was never made. Only the cursor is guarded by a flag, since it is optional.
void l_level::destroy()
{
    LOG_DEBUG("Destroying water for level.");
    m_water.destroy();
    LOG_DEBUG("Destroying powerup manager for level.");
    m_powerupManager.destroy();
    LOG_DEBUG("Destroying effects system for level.");
    m_effectSystem.destroy();
    LOG_DEBUG("Destroying projectile manager.");
    m_projectileManager.destroy();
    LOG_DEBUG("Destroying level camera.");
    m_camera.destroy();
    if (m_cursorPresent)
    {
        LOG_DEBUG("Destroying level cursor.");
        m_cursor.destroy();
    }
    destroyPlayers();
    m_foreground.destroy();
    LOG_DEBUG("Destroying level object layer.");
    m_objectLayer.destroy();
    LOG_DEBUG("Destroying level barrier layer.");
    m_barrierLayer.destroy();
    LOG_DEBUG("Destroying level background.");
    m_background.destroy();
    LOG_DEBUG("Destroying level sound manager.");
    m_soundManager.destroy();

    // These objects belong to the caller, so the level only forgets them and deletes nothing.
    m_renderSystem = nullptr;
    m_scene = nullptr;
    m_timer = nullptr;
    m_playerStart = rect();
    m_playerEnd = rect();
    m_effect = nullptr;
    m_cursorPresent = false;
}

// The first player of type 0 in list order wins, even if others follow. The fallback keeps
// update's distance test meaningful in a level with no such player, as in a tool.
vector2 l_level::getFocusOfPlay() const
{
    for (const std::unique_ptr<l_player>& player : m_players)
        if (player->getType() == 0)
            return player->getPosition();
    return m_camera.getViewRect().getCenter();
}

// A paused level still moves its camera, cursor and effects; sounds, powerups, players and
// projectiles wait.
void l_level::update(bool paused)
{
    if (!paused)
        m_soundManager.update();
    // The camera goes before the focus is taken, so a focus that falls back to the view's centre
    // uses this update's view.
    m_camera.update(getBounds());
    if (m_cursorPresent)
        m_cursor.update();
    m_effectSystem.update();
    if (paused)
        return;

    m_powerupManager.update();
    // Taken once before the loop, so every player is measured from the same point even though the
    // focus player may move during its own update.
    vector2 focus = getFocusOfPlay();
    for (const std::unique_ptr<l_player>& player : m_players)
    {
        // Set before the player's update, so the update already runs with the new state. Players
        // out of range are still updated, only with their physics off.
        player->setPhysicsActive((player->getPosition() - focus).length() < physicsRange);
        player->update(m_timer);
    }
    m_projectileManager.update();
}

// A plain shift by the view's minimum corner, with no scaling: with the view starting at x 300,
// screen x 100 is world x 400. worldToScreen undoes it, and both depend on where the camera is
// now.
vector2 l_level::screenToWorld(const vector2& screen) const
{
    rect view = m_camera.getViewRect();
    return vector2(screen.x + view.minX, screen.y + view.minY);
}

vector2 l_level::worldToScreen(const vector2& world) const
{
    rect view = m_camera.getViewRect();
    return vector2(world.x - view.minX, world.y - view.minY);
}

l_light* l_level::getMainLight() { return m_effectSystem.getLightManager()->getMainLight(); }

// The list owns the new player and the caller gets a plain pointer, good until removePlayer or
// destroy. Null means that it could not be made, and then no waypoint is added.
l_player* l_level::addPlayer(const char* actorFile, const vector2& size, const rect& startArea, int type)
{
    l_player* player = c_keepOwned(m_players, c_makeOwned<l_player>(playerTexts, C_LOG_SITE, [&](l_player& made) {
                                       return made.create(actorFile, size, startArea, type, m_scene, m_renderSystem,
                                                          m_timer, &m_projectileManager, &m_effectSystem,
                                                          &m_powerupManager, &m_soundManager, this);
                                   }));
    if (!player)
        return nullptr;
    // Waypoint 0 is the start area for every player, loaded or placed in a
    // tool, so a save writes only the waypoints after it.
    player->addWaypoint(startArea);
    return player;
}

void l_level::removePlayer(l_player* player)
{
    LOG_DEBUG("Removing player.");
    // Takes the player out of the list but keeps it alive in this local, so the camera can be
    // checked before the player is gone.
    std::unique_ptr<l_player> removed = c_removeOwned(m_players, player);
    if (!removed)
    {
        LOG_WARNING("Unable to locate player to remove.");
        return;
    }
    // Nothing may go on pointing at the player once it is gone: the camera
    // would read it in its next update, and the cursor may have been aiming
    // at it.
    if (m_camera.getFollowedPlayer() == player)
        m_camera.stopFollowing();
    removed.reset();
    // Runs after the removal so the lost player no longer counts as a target. The cursor keeps its
    // target in screen units, so it is turned back into a world point first.
    aimCursorAt(screenToWorld(vector2(m_cursor.getTargetX(), m_cursor.getTargetY())));
}

void l_level::addPlayerWaypoint(l_player* player, const rect& waypoint) { player->addWaypoint(waypoint); }

// Replaces any cursor already there. A null file means no cursor at all and counts as success.
bool l_level::createCursor(const char* file)
{
    if (m_cursorPresent)
    {
        m_cursor.destroy();
        m_cursorPresent = false;
    }
    if (!file)
        return true;
    // Set before the cursor's create, so that one which fails partway is still destroyed by
    // destroy or by the next createCursor.
    m_cursorPresent = true;
    return m_cursor.create(file, m_effect, m_timer, m_renderSystem);
}

// Takes a world point. The cursor is given the screen position, while the hit test uses the world
// point, because player boxes are in world units.
void l_level::setCursorTarget(float x, float y)
{
    vector2 screen = worldToScreen(vector2(x, y));
    m_cursor.setTarget(screen.x, screen.y);
    aimCursorAt(vector2(x, y));
}

void l_level::aimCursorAt(const vector2& point)
{
    // Cleared first, so the cursor stops targeting when no player matches; the loop can only
    // switch it on. Type 0 and dead players never count.
    m_cursor.setTargeting(false);
    for (const std::unique_ptr<l_player>& player : m_players)
        if (player->getType() != 0 && player->isAlive() && player->getBounds().containsPoint(point))
            m_cursor.setTargeting(true);
}
