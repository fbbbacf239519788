// Loading a level from its file and saving it back.
#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_surface.h"
#include "level/l_barrier.h"
#include "level/l_level.h"
#include "level/l_levelFile.h"
#include "level/l_object.h"
#include "level/l_player.h"

namespace
{
// Serves both the barrier layer and the foreground, which is derived from it. The minimum corner
// is stored because that is the position addBarrier is given on loading. Pieces are appended, so
// the list should start empty.
void collectPieces(const l_barrierLayer& layer, std::vector<l_levelPiece>& pieces)
{
    for (int i = 0; i < layer.getNumBarriers(); ++i)
    {
        l_barrier* barrier = layer.getBarrier(i);
        rect r = barrier->getRect();
        pieces.push_back({barrier->getFileName(), r.minX, r.minY});
    }
}
}

bool l_level::createFromFile(const char* file, g_renderSystem* renderSystem, p_scene* scene, c_timer* timer,
                             g_effect* effect)
{
    l_levelData data;
    // The file is read and checked in full before create runs, so a bad file costs no resources
    // and leaves the level unchanged.
    if (!l_levelFile::read(file, data))
        return false;
    LOG_DEBUG("Creating level resources.");
    if (!create(data.tilesX, data.tilesY, renderSystem, scene, timer, effect))
    {
        LOG_ERROR("Failed to create level.");
        return false;
    }
    return build(data);
}

// Stops at the first piece that fails and leaves what it has added in place; the owner's destroy
// clears it away.
bool l_level::build(const l_levelData& data)
{
    // Has to follow create, which resets both areas to empty rectangles.
    m_playerStart = data.playerStart;
    m_playerEnd = data.playerEnd;

    LOG_DEBUG("Loading background tiles for level.");
    for (int x = 0; x < data.tilesX; ++x)
    {
        for (int y = 0; y < data.tilesY; ++y)
        {
            LOG_DEBUG("Loading tile for level.");
            const l_levelTileFiles& tile = data.tile(x, y);
            // create made a grid of exactly tilesX by tilesY, so each x and y here is a cell of
            // the background.
            if (!m_background.changeTile(x, y, tile.surfaceMap.c_str(), tile.normalMap.c_str()))
            {
                LOG_ERROR("Failed to load background tile.");
                return false;
            }
        }
    }

    LOG_DEBUG("Loading barriers for level.");
    // Each layer is emptied before it is filled, so the level ends up with the file's pieces and
    // no others.
    m_barrierLayer.clearBarriers();
    for (const l_levelPiece& piece : data.barriers)
    {
        LOG_DEBUG("Adding barrier to level.");
        if (!m_barrierLayer.addBarrier(piece.file.c_str(), piece.x, piece.y))
        {
            LOG_ERROR("Failed to load barrier.");
            return false;
        }
    }

    LOG_DEBUG("Loading objects for level.");
    m_objectLayer.clearObjects();
    for (const l_levelPiece& piece : data.objects)
    {
        LOG_DEBUG("Adding object to level.");
        if (!m_objectLayer.addObject(piece.file.c_str(), piece.x, piece.y))
        {
            LOG_ERROR("Failed to load object.");
            return false;
        }
    }

    LOG_DEBUG("Loading players for level.");
    destroyPlayers();
    // Size and actor file come from the configuration, not from the level file, so all loaded
    // players share them and a save does not record them.
    vector2 size(getConfigFloat("playerWidth"), getConfigFloat("playerHeight"));
    // Held in a local so that the pointer from c_str stays good for the whole loop.
    std::string actorFile = getConfigString("actor_sampleMale");
    for (const l_levelPlayer& entry : data.players)
    {
        LOG_DEBUG("Creating player");
        // addPlayer sets waypoint 0 from the start area, so only the later ones are added below. A
        // player with two waypoints in the file ends up with three: 0 is the start area, 1 and 2
        // come from the file.
        l_player* player = addPlayer(actorFile.c_str(), size, entry.startArea, entry.type);
        if (!player)
        {
            LOG_ERROR("Unable to add player to level.");
            return false;
        }
        for (const rect& waypoint : entry.waypoints)
            player->addWaypoint(waypoint);
    }

    LOG_DEBUG("Loading foreground objects for level.");
    m_foreground.clearBarriers();
    for (const l_levelPiece& piece : data.foreground)
    {
        LOG_DEBUG("Adding barrier to foreground on level.");
        if (!m_foreground.addBarrier(piece.file.c_str(), piece.x, piece.y))
        {
            LOG_ERROR("Failed to load barrier.");
            return false;
        }
    }
    return true;
}

// The reverse of build: reads the live level back into plain values, in the order in which build
// will add them again.
bool l_level::collect(l_levelData& data)
{
    data.tilesX = m_background.getNumTilesX();
    data.tilesY = m_background.getNumTilesY();
    data.playerStart = m_playerStart;
    data.playerEnd = m_playerEnd;
    // Sized before the loop, because tile() refers to an existing entry and does not grow the
    // list.
    data.tiles.resize((size_t)data.tilesX * data.tilesY);
    for (int x = 0; x < data.tilesX; ++x)
    {
        for (int y = 0; y < data.tilesY; ++y)
        {
            const l_backgroundTile* tile = m_background.getTile(x, y);
            // Each tile line in the file needs two names, so a cell without both maps could not be
            // read back. The save is given up instead of leaving a gap.
            if (!tile || !tile->surfaceMap || !tile->normalMap)
            {
                LOG_ERROR("Cannot save a background tile without its maps.");
                return false;
            }
            data.tile(x, y).surfaceMap = tile->surfaceMap->getFileName();
            data.tile(x, y).normalMap = tile->normalMap->getFileName();
        }
    }
    collectPieces(m_barrierLayer, data.barriers);
    for (int i = 0; i < m_objectLayer.getNumObjects(); ++i)
    {
        l_object* object = m_objectLayer.getObject(i);
        rect r = object->getRect();
        // Stores the minimum corner, the same position that addObject takes in build.
        data.objects.push_back({object->getFileName(), r.minX, r.minY});
    }
    for (const std::unique_ptr<l_player>& player : m_players)
    {
        l_levelPlayer entry;
        // The type is kept because it decides who is the focus of play and whom the cursor can
        // target after a reload.
        entry.type = player->getType();
        entry.startArea = player->getStartRect();
        // Waypoint 0 is the start area, given again by the next load.
        for (int i = 1; i < player->getWaypointCount(); ++i)
            entry.waypoints.push_back(player->getWaypoint(i));
        data.players.push_back(entry);
    }
    collectPieces(m_foreground, data.foreground);
    return true;
}

bool l_level::saveToFile(const char* file)
{
    l_levelData data;
    // A level that cannot be collected in full never reaches the writer, so the file on disk is
    // not touched.
    if (!collect(data))
        return false;
    return l_levelFile::write(file, data);
}
