// The three levels, built from their descriptions and written through the
// game's own level writer.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "contentgen.h"
#include "platform/pf_folders.h"
#include "level/l_levelFile.h"
#include "levelBuilder.h"
#include "pieceImage.h"

namespace
{
// A barrier piece as base/barriers/ has it: its size and how far below its
// top edge the height it is placed by lies (the floor at its left and right
// edge for ground pieces).
struct pieceShape
{
    const char* name;
    float width;
    float height;
    float offsetLeft;
    float offsetRight;
};

const pieceShape shapes[] = {
    {"ground_flat_128", 128, 256, 32, 32},
    {"ground_flat_256", 256, 256, 32, 32},
    {"ground_flat_512", 512, 256, 32, 32},
    {"ground_slope_up_256", 256, 256, 160, 32},
    {"ground_slope_up_512", 512, 256, 160, 32},
    {"ground_slope_down_256", 256, 256, 32, 160},
    {"ground_slope_down_512", 512, 256, 32, 160},
    {"ground_steps_up_256", 256, 256, 160, 32},
    {"ground_steps_down_256", 256, 256, 32, 160},
    // The floor of an end piece stops 56 from its outer edge.
    {"ground_end_left_256", 256, 256, 32, 32},
    {"ground_end_right_256", 256, 256, 32, 32},
    {"earth_fill_256", 256, 256, 0, 0},
    {"ledge_128", 128, 128, 16, 16},
    {"ledge_256", 256, 128, 16, 16},
    {"platform_128", 128, 64, 8, 8},
    {"platform_256", 256, 64, 8, 8},
    // Placed by its top.
    {"wall_512", 128, 512, 0, 0},
    // Placed by its lowest point.
    {"ceiling_512", 512, 128, 108, 108},
    // Foreground pieces stand a little into the floor.
    {"fg_grass_256", 256, 64, 56, 56},
    {"fg_fence_256", 256, 128, 120, 120},
    {"fg_pillar_128", 128, 512, 500, 500},
};

// The height of each object's particle box (base/barriers/PIECES.md): it is
// set down with the box's bottom on the floor.
struct objectShape
{
    const char* name;
    float height;
};

const objectShape objectShapes[] = {{"crate", 64}, {"barrel", 64}, {"sack", 50}, {"plank", 16}};

const float endFloorLength = 200.0f; // the floor of an end piece from its inner edge
const float endSide = 56.0f;         // from the outer edge of an end piece to its floor

const pieceShape* findShape(const char* name)
{
    for (const pieceShape& shape : shapes)
        if (std::strcmp(shape.name, name) == 0)
            return &shape;
    std::fprintf(stderr, "contentgen: no barrier piece named %s\n", name);
    return nullptr;
}

std::string pieceFile(const char* name) { return std::string("base/barriers/") + name + ".barrier"; }

// A stretch of floor the ground line gives, for the decorations that stand
// on it: its ends and the floor's height at each.
struct floorSpan
{
    float fromX, toX, fromFloor, toFloor;
};

// Where the picture of the turf at a brink lies from the end piece's
// top-left corner (the brink is at 96, 24 in the right-hand picture and at
// 32, 24 in the left-hand one).
const float lipRightX = 200.0f - 96.0f, lipLeftX = endSide - 32.0f, lipY = 32.0f - 24.0f;

class groundBuilder
{
public:
    groundBuilder(l_levelData& data, float floor, float waterLine)
        : m_data(data), m_x(0.0f), m_floor(floor), m_waterLine(waterLine), m_ok(true)
    {
    }

    bool ok() const { return m_ok; }
    const std::vector<floorSpan>& spans() const { return m_spans; }
    // The turf at each cliff's brink, drawn over the ground.
    const std::vector<l_levelPiece>& lips() const { return m_lips; }

    // Flat ground from the cursor to x; a remainder under the smallest piece
    // is covered by one more small piece overlapping the one before it.
    void flatTo(float x)
    {
        if (x < m_x)
        {
            std::fprintf(stderr, "contentgen: ground feature at %g lies behind the ground at %g\n", x, m_x);
            m_ok = false;
            return;
        }
        const char* sizes[] = {"ground_flat_512", "ground_flat_256", "ground_flat_128"};
        const float widths[] = {512, 256, 128};
        for (int i = 0; i < 3; ++i)
            while (x - m_x >= widths[i])
                place(sizes[i], m_x, m_floor, true);
        if (x > m_x)
        {
            m_x = x - 128.0f;
            place("ground_flat_128", m_x, m_floor, true);
        }
    }

    void add(const levelGroundFeature& feature)
    {
        const char* length = feature.length > 256.0f ? "512" : "256";
        switch (feature.kind)
        {
        case groundSlopeUp:
            flatTo(feature.x);
            place((std::string("ground_slope_up_") + length).c_str(), m_x, m_floor, true);
            m_floor -= 128.0f;
            break;
        case groundSlopeDown:
            flatTo(feature.x);
            place((std::string("ground_slope_down_") + length).c_str(), m_x, m_floor, true);
            m_floor += 128.0f;
            break;
        case groundStepsUp:
            flatTo(feature.x);
            place("ground_steps_up_256", m_x, m_floor, true);
            m_floor -= 128.0f;
            break;
        case groundStepsDown:
            flatTo(feature.x);
            place("ground_steps_down_256", m_x, m_floor, true);
            m_floor += 128.0f;
            break;
        case groundPit:
            flatTo(feature.x - endFloorLength);
            m_lips.push_back({pieceFile("deco_lip_right_128"), m_x + lipRightX, m_floor - 32.0f + lipY});
            place("ground_end_right_256", m_x, m_floor, false);
            if (feature.floor != 0.0f)
                m_floor = feature.floor;
            m_x = feature.x + feature.length - endSide;
            m_lips.push_back({pieceFile("deco_lip_left_128"), m_x + lipLeftX, m_floor - 32.0f + lipY});
            place("ground_end_left_256", m_x, m_floor, false);
            break;
        case groundDrop:
            flatTo(feature.x);
            if (feature.floor < m_floor)
            {
                std::fprintf(stderr, "contentgen: a drop at %g goes up; the hero would walk into it\n", feature.x);
                m_ok = false;
            }
            m_floor = feature.floor;
            break;
        case groundEnd:
            flatTo(feature.x);
            break;
        }
    }

private:
    // A ground piece whose floor meets the cursor's height at its left edge;
    // earth below it down to the water unless it is the edge of a pit.
    void place(const char* name, float x, float floor, bool fill)
    {
        const pieceShape* shape = findShape(name);
        if (!shape)
        {
            m_ok = false;
            return;
        }
        float top = floor - shape->offsetLeft;
        m_data.barriers.push_back({pieceFile(name), x, top});
        float from = x, to = x + shape->width;
        if (std::strcmp(name, "ground_end_right_256") == 0)
            to = x + endFloorLength;
        if (std::strcmp(name, "ground_end_left_256") == 0)
            from = x + endSide;
        m_spans.push_back({from, to, top + shape->offsetLeft, top + shape->offsetRight});
        m_x = x + shape->width;
        if (!fill)
            return;
        for (float fx = x; fx < x + shape->width; fx += 256.0f)
            for (float fy = top + shape->height; fy < m_waterLine; fy += 256.0f)
                m_data.barriers.push_back({pieceFile("earth_fill_256"), fx, fy});
    }

    l_levelData& m_data;
    std::vector<floorSpan> m_spans;
    std::vector<l_levelPiece> m_lips;
    float m_x;
    float m_floor;
    float m_waterLine;
    bool m_ok;
};

// The lowest floor the ground gives between two x, or 0 where some of it is
// not over ground (a pit, or past the ends).
float lowestFloor(const std::vector<floorSpan>& spans, float fromX, float toX)
{
    float lowest = 0.0f, covered = fromX;
    for (const floorSpan& span : spans)
    {
        if (span.toX <= fromX || span.fromX >= toX)
            continue;
        if (span.fromX > covered + 1.0f)
            return 0.0f;
        covered = std::max(covered, span.toX);
        lowest = std::max({lowest, span.fromFloor, span.toFloor});
    }
    return covered >= toX ? lowest : 0.0f;
}

// Posts under the planks and stone columns under the rock ledges, from just
// under the piece down into the ground, stacked from pictures of 128, 256 and
// 512 that continue each other. They come first in the barrier list, so the
// ground drawn after them hides their feet. A piece over a pit stays as it is.
bool addSupports(const std::vector<levelPiece>& pieces, const std::vector<floorSpan>& spans,
                 std::vector<l_levelPiece>& out)
{
    // Where the support starts below the piece's floor: behind the plank's
    // underside, or hidden in the ledge's wedge.
    const float buried = 24.0f;
    for (const levelPiece& piece : pieces)
    {
        std::string name = piece.name;
        bool plank = name.rfind("platform_", 0) == 0, ledge = name.rfind("ledge_", 0) == 0;
        if (!plank && !ledge)
            continue;
        const pieceShape* shape = findShape(piece.name);
        if (!shape)
            return false;
        float ground = lowestFloor(spans, piece.x, piece.x + shape->width);
        float top = piece.floor + (plank ? 28.0f : 40.0f);
        if (ground <= top + 32.0f)
            continue;
        std::string kind = std::string(plank ? "deco_posts_" : "deco_column_") + (shape->width > 128.0f ? "256" : "128");
        for (float remaining = ground + buried - top; remaining > 0.0f;)
        {
            int height = remaining > 256.0f ? 512 : remaining > 128.0f ? 256 : 128;
            out.push_back({pieceFile((kind + "_" + std::to_string(height)).c_str()), piece.x, top});
            top += (float)height;
            remaining -= (float)height;
        }
    }
    return true;
}

// The lantern-lit gate at the exit, its sill on the floor under the exit's
// middle.
void addGate(const rect& exit, const std::vector<floorSpan>& spans, std::vector<l_levelPiece>& out)
{
    if (exit.maxX <= exit.minX)
        return;
    float middle = (exit.minX + exit.maxX) * 0.5f;
    float floor = lowestFloor(spans, middle - 1.0f, middle + 1.0f);
    if (floor > 0.0f)
        out.push_back({pieceFile("deco_gate_256"), middle - 128.0f, floor - 500.0f});
}

bool placePieces(const std::vector<levelPiece>& pieces, std::vector<l_levelPiece>& out)
{
    for (const levelPiece& piece : pieces)
    {
        const pieceShape* shape = findShape(piece.name);
        if (!shape)
            return false;
        out.push_back({pieceFile(piece.name), piece.x, piece.floor - shape->offsetLeft});
    }
    return true;
}

bool placeObjects(const std::vector<levelPiece>& objects, std::vector<l_levelPiece>& out)
{
    for (const levelPiece& object : objects)
    {
        const objectShape* shape = nullptr;
        for (const objectShape& s : objectShapes)
            if (std::strcmp(s.name, object.name) == 0)
                shape = &s;
        if (!shape)
        {
            std::fprintf(stderr, "contentgen: no object named %s\n", object.name);
            return false;
        }
        out.push_back({std::string("base/objects/") + object.name + ".object", object.x, object.floor - shape->height});
    }
    return true;
}

// A zombie's start area and waypoints are boxes standing on its floor, so
// its 200-unit body overlaps each of them where it stands.
rect standingBox(float x, float floor, float halfWidth) { return rect(x - halfWidth, floor - 220.0f, x + halfWidth, floor); }

bool writeLevel(const std::string& base, const char* name, const levelDescription& description)
{
    l_levelData data;
    if (!buildLevel(description, data))
        return false;
    if (!pf_createFolders(base + "/levels"))
        return false;
    return l_levelFile::write((base + "/levels/" + name).c_str(), data);
}

bool generateLevels(const std::string& base)
{
    return writeLevel(base, "level1.level", level1Description()) &&
           writeLevel(base, "level2.level", level2Description()) &&
           writeLevel(base, "samplelevel.level", sampleLevelDescription());
}

contentGenerator reg("levels", &generateLevels);
}

// A band's entry names one tile, or several that join each other without a
// seam: separated by "|", each cell takes one of them by a hash of where it
// lies, so the row does not repeat; separated by ",", each column takes one
// for all its rows (pictures that run on down the column, like trunks), never
// the one the column before it took, and entries of the same length in a
// column take the same place in their lists (a skyline over its forest).
static std::vector<std::string> tileNames(const std::string& entry, char separator)
{
    std::vector<std::string> names;
    size_t from = 0;
    for (size_t bar; (bar = entry.find(separator, from)) != std::string::npos; from = bar + 1)
        names.push_back(entry.substr(from, bar - from));
    names.push_back(entry.substr(from));
    return names;
}

static size_t hashPick(int column, int row, size_t count)
{
    size_t pick = (size_t)(pieceHash(column, row, 2024u) * (float)count);
    return std::min(pick, count - 1);
}

static std::string tileAt(const std::string& entry, int column, int row)
{
    std::vector<std::string> byColumn = tileNames(entry, ',');
    if (byColumn.size() > 1)
    {
        const std::vector<std::string>& names = byColumn;
        size_t pick = hashPick(0, 7, names.size());
        for (int c = 1; c <= column; ++c)
            pick = (pick + 1 + hashPick(c, 7, names.size() - 1)) % names.size();
        return names[pick];
    }
    std::vector<std::string> names = tileNames(entry, '|');
    return names[hashPick(column, row, names.size())];
}

bool buildLevel(const levelDescription& description, l_levelData& data)
{
    data = l_levelData();
    data.tilesX = description.columns;
    data.tilesY = description.rows;
    data.tiles.resize((size_t)data.tilesX * data.tilesY);
    for (int x = 0; x < data.tilesX; ++x)
    {
        const levelTileBand* band = nullptr;
        for (const levelTileBand& b : description.tiles)
            if (b.fromColumn <= x)
                band = &b;
        if (!band || band->tiles.empty())
            return false;
        for (int y = 0; y < data.tilesY; ++y)
        {
            std::string name = tileAt(band->tiles[(size_t)y < band->tiles.size() ? y : band->tiles.size() - 1], x, y);
            data.tile(x, y).surfaceMap = std::string("base/surfaces/tiles/") + name + ".png";
            data.tile(x, y).normalMap = std::string("base/surfaces/tiles/") + name + "_n.png";
        }
    }

    data.playerStart = rect(description.startX - 20.0f, description.startFloor - 240.0f, description.startX + 20.0f,
                            description.startFloor - 20.0f);
    data.playerEnd = description.exit;

    groundBuilder ground(data, description.groundFloor, 256.0f * description.rows);
    for (const levelGroundFeature& feature : description.ground)
        ground.add(feature);
    if (!ground.ok() || !placePieces(description.pieces, data.barriers) ||
        !placePieces(description.foreground, data.foreground) || !placeObjects(description.objects, data.objects))
        return false;
    // Decorations have no segments: what the hero walks on stays as it is.
    std::vector<l_levelPiece> supports;
    if (!addSupports(description.pieces, ground.spans(), supports))
        return false;
    data.barriers.insert(data.barriers.begin(), supports.begin(), supports.end());
    data.barriers.insert(data.barriers.end(), ground.lips().begin(), ground.lips().end());
    addGate(description.exit, ground.spans(), data.barriers);

    for (const levelZombie& zombie : description.zombies)
    {
        l_levelPlayer player;
        player.type = zombie.type;
        player.startArea = standingBox(zombie.x, zombie.floor, 20.0f);
        for (float x : zombie.waypoints)
            player.waypoints.push_back(standingBox(x, zombie.floor, 40.0f));
        data.players.push_back(player);
    }
    return true;
}
