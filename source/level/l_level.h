/*
 * Holds the whole level as one object, with its layers and managers as direct members and its
 * players in an owning list. Many entry points simply pass the call on to the part that does the
 * work, so callers need not know the parts. A level goes through create or createFromFile, then
 * any number of updates, draws and edits, then destroy, after which it can be created again. The
 * pointers passed to create are borrowed and have to outlive that span.
 */
#pragma once

#include <memory>
#include <vector>

#include "level/l_background.h"
#include "level/l_barrierLayer.h"
#include "level/l_camera.h"
#include "level/l_cursor.h"
#include "level/l_effectSystem.h"
#include "level/l_foreground.h"
#include "level/l_objectLayer.h"
#include "level/l_powerupManager.h"
#include "level/l_projectileManager.h"
#include "level/l_soundManager.h"
#include "level/l_water.h"
#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_effect;
class g_renderSystem;
class l_light;
// Only declared here, though the list owns players through unique_ptr. Code that destroys the list
// needs the full type, which is why the constructor and destructor are defined in a source file
// that includes it.
class l_player;
class p_scene;
struct l_levelData;

// The playable level: every part of the world a game mode or a level tool
// shows, and the one doorway through which they create, load, save, update,
// draw and edit it.
class l_level
{
public:
    // Characters farther than this from the focus of play stand still.
    static const float physicsRange;

    l_level();
    // Does not call destroy, so the owner has to do that first for the parts to be taken down in
    // order.
    ~l_level();

    // False at the first part that fails. The parts made before it stay until destroy is called,
    // so call destroy after a failure too.
    bool create(int tilesX, int tilesY, g_renderSystem* renderSystem, p_scene* scene, c_timer* timer,
                g_effect* effect);
    // A file that cannot be read returns false before the level is touched. A later failure leaves
    // a partly built level, which needs destroy.
    bool createFromFile(const char* file, g_renderSystem* renderSystem, p_scene* scene, c_timer* timer,
                        g_effect* effect);
    // False when a background tile lacks one of its maps, or when the file cannot be written.
    bool saveToFile(const char* file);
    void destroy();

    void update(bool paused);

    void renderBackground();
    void renderBarriers();
    void renderObjects();
    void renderForeground();
    void renderPlayers();
    void renderProjectiles();
    void renderPowerups();
    void renderParticles(bool variant);
    void renderLights();
    void renderDistortion();
    void renderWater();
    void renderCursor();
    void setBloomParams();

    // The camera goes on reading the player it follows, so the pointer has to stay valid;
    // removePlayer ends the following when that player goes.
    void followPlayer(l_player* player) { m_camera.followPlayer(player); }
    void stopFollowingPlayer() { m_camera.stopFollowing(); }
    void setCameraPosition(const vector2& centre) { m_camera.setPosition(centre); }
    void setCameraClamp(bool clamp) { m_camera.setClampToBounds(clamp); }
    void setCameraFocusEnabled(bool enabled) { m_camera.setFocusEnabled(enabled); }
    void setCameraFocusPoint(const vector2& point) { m_camera.setFocusPoint(point); }
    rect getCameraViewRect() const { return m_camera.getViewRect(); }

    vector2 screenToWorld(const vector2& screen) const;
    vector2 worldToScreen(const vector2& world) const;
    // The background sets the size of the world; update hands these same bounds to the camera.
    rect getBounds() const { return m_background.getBounds(); }
    l_light* getMainLight();
    l_background* getBackground() { return &m_background; }

    // The level keeps ownership. Needs a created level, since the player is built from its stored
    // scene, render system and timer.
    l_player* addPlayer(const char* actorFile, const vector2& size, const rect& startArea, int type);
    void removePlayer(l_player* player);
    int getNumPlayers() const { return (int)m_players.size(); }
    // index below getNumPlayers (the caller's limit).
    l_player* getPlayer(int index) const { return m_players[index].get(); }
    // Adds after waypoint 0, which addPlayer has already set to the start area.
    void addPlayerWaypoint(l_player* player, const rect& waypoint);
    // Only stores the area, which is saved with the level. It moves no player and is separate from
    // the start area each player has of its own.
    void setPlayerStart(const rect& area) { m_playerStart = area; }
    rect getPlayerStart() const { return m_playerStart; }
    void setPlayerEnd(const rect& area) { m_playerEnd = area; }
    rect getPlayerEnd() const { return m_playerEnd; }

    bool createCursor(const char* file);
    // Says that a cursor was asked for, and stays true even if its create failed.
    bool isCursorPresent() const { return m_cursorPresent; }
    // Never null, because the cursor is a member; ask isCursorPresent whether there is one to use.
    l_cursor* getCursor() { return &m_cursor; }
    void setCursorTarget(float x, float y);

    bool changeBackgroundTile(int x, int y, const char* surfaceFile, const char* normalFile);
    void extendBackgroundLeft() { m_background.extendLeft(); }
    void extendBackgroundRight() { m_background.extendRight(); }
    void extendBackgroundUp() { m_background.extendUp(); }
    void extendBackgroundDown() { m_background.extendDown(); }
    void trimBackgroundLeft() { m_background.trimLeft(); }
    void trimBackgroundRight() { m_background.trimRight(); }
    void trimBackgroundUp() { m_background.trimUp(); }
    void trimBackgroundDown() { m_background.trimDown(); }

    int getNumBarriers() const { return m_barrierLayer.getNumBarriers(); }
    bool addBarrier(const char* file, float x, float y) { return m_barrierLayer.addBarrier(file, x, y); }
    void setBarrierPosition(int index, float x, float y);
    void clearBarriers() { m_barrierLayer.clearBarriers(); }
    int findBarrierAt(const vector2& point) const;

    int getNumObjects() const { return m_objectLayer.getNumObjects(); }
    bool addObject(const char* file, float x, float y) { return m_objectLayer.addObject(file, x, y); }
    void setObjectPosition(int index, float x, float y);
    void clearObjects() { m_objectLayer.clearObjects(); }

    // The foreground is a barrier layer, so its pieces are counted and added through the barrier
    // calls.
    int getNumForegroundObjects() const { return m_foreground.getNumBarriers(); }
    bool addForegroundObject(const char* file, float x, float y) { return m_foreground.addBarrier(file, x, y); }
    void setForegroundObjectPosition(int index, float x, float y);
    void clearForegroundObjects() { m_foreground.clearBarriers(); }

    bool addPowerup(const vector2& position, const char* file) { return m_powerupManager.addPowerup(position, file); }

    // The members the game modes and tests reach past the entry points.
    l_camera* getCamera() { return &m_camera; }
    l_effectSystem* getEffectSystem() { return &m_effectSystem; }
    l_projectileManager* getProjectileManager() { return &m_projectileManager; }
    l_powerupManager* getPowerupManager() { return &m_powerupManager; }
    l_barrierLayer* getBarrierLayer() { return &m_barrierLayer; }
    l_objectLayer* getObjectLayer() { return &m_objectLayer; }
    l_foreground* getForeground() { return &m_foreground; }

    // The focus of play: the first primary player's position, else the
    // centre of the view.
    vector2 getFocusOfPlay() const;

private:
    // Parts and players hold the addresses of this level and its members, and a copy's parts would
    // still point into the first level.
    l_level(const l_level&) = delete;
    l_level& operator=(const l_level&) = delete;

    // Fills a level that create has already given the same number of tiles as the data.
    bool build(const l_levelData& data);
    // Appends to the lists in data, so it expects a fresh one.
    bool collect(l_levelData& data);
    void destroyPlayers();
    // The cursor targets while a living enemy's box holds this world point.
    void aimCursorAt(const vector2& point);

    // First, so the level's address is the sound manager's (the players are
    // handed the level as their sound manager).
    l_soundManager m_soundManager;
    rect m_playerStart;
    rect m_playerEnd;
    l_background m_background;
    l_barrierLayer m_barrierLayer;
    l_objectLayer m_objectLayer;
    l_foreground m_foreground;
    l_projectileManager m_projectileManager;
    l_effectSystem m_effectSystem;
    l_powerupManager m_powerupManager;
    l_water m_water;
    // Order matters: the focus of play is the first player of type 0, and a save writes players in
    // this order.
    std::vector<std::unique_ptr<l_player>> m_players;
    l_camera m_camera;
    // Guards the update and destroy of m_cursor, which exists as an object even when the level
    // shows no cursor.
    bool m_cursorPresent;
    l_cursor m_cursor;
    // Borrowed from the caller of create and null after destroy. Kept because players and cursors
    // are made later, from these pointers.
    g_renderSystem* m_renderSystem;
    p_scene* m_scene;
    c_timer* m_timer;
    g_effect* m_effect;
};
