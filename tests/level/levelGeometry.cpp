/*
 * Moves the barrier segments of a level's pieces into world coordinates and answers questions
 * about floors, obstructions and reach from them. load must succeed before anything else is asked:
 * it fills the segment list and files the indices in vertical strips, from which near picks
 * candidates for the floor and crossing tests. findReachable builds standing places from those
 * tests and floods outward from the start; reachableNear reads what that flood marked. y grows
 * downward throughout, so a smaller y is higher up.
 */
#include "levelGeometry.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "physics/p_tokenReader.h"

namespace
{
// Appends to out, shifting each segment from piece coordinates by (x, y). Segments read before a
// failure stay in out, so the list is incomplete after false.
bool readSegments(const std::string& file, float x, float y, std::vector<levelSegment>& out)
{
    std::ifstream in(file);
    if (!in.is_open())
        return false;
    try
    {
        p_tokenReader reader(in, "end");
        // The header must come in this order. Its values are skipped, apart from the barrier
        // count.
        reader.expect("width", "width");
        reader.next();
        reader.expect("height", "height");
        reader.next();
        reader.expect("surfaceMap", "surfaceMap");
        reader.next();
        reader.expect("normalMap", "normalMap");
        reader.next();
        reader.expect("numBarriers", "numBarriers");
        int count = reader.nextInt();
        for (int i = 0; i < count; ++i)
        {
            reader.expect("barrier", "barrier");
            reader.next();
            float x1 = reader.nextFloat(), y1 = reader.nextFloat(), x2 = reader.nextFloat(), y2 = reader.nextFloat();
            out.push_back({vector2(x + x1, y + y1), vector2(x + x2, y + y2)});
        }
    }
    catch (const char*)
    {
        return false;
    }
    return true;
}

// Flatter than 45 degrees. The strict test turns down a zero-length segment, so a floor's ends
// differ in x, which floorsAt needs for its division.
bool isFloor(const levelSegment& s) { return std::fabs(s.b.y - s.a.y) < std::fabs(s.b.x - s.a.x); }

// The sign tells on which side of the line from o through a the point b lies; 0 means on the line.
float cross(const vector2& o, const vector2& a, const vector2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool segmentsCross(const vector2& p1, const vector2& p2, const vector2& q1, const vector2& q2)
{
    // Each segment's ends must lie on opposite sides of the other, so merely touching does not
    // count. (0,0)-(10,10) against (0,10)-(10,0) gives -100, 100 and 100, -100: a crossing.
    float d1 = cross(q1, q2, p1), d2 = cross(q1, q2, p2), d3 = cross(p1, p2, q1), d4 = cross(p1, p2, q2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}
}

bool levelGeometry::load(const l_levelData& data, std::string& error)
{
    m_segments.clear();
    m_width = 256.0f * data.tilesX;
    m_waterLine = 256.0f * data.tilesY;
    for (const std::vector<l_levelPiece>* layer : {&data.barriers, &data.foreground})
    {
        for (const l_levelPiece& piece : *layer)
        {
            if (!readSegments(piece.file, piece.x, piece.y, m_segments))
            {
                error = "cannot read " + piece.file;
                return false;
            }
        }
    }
    // One more than the whole strips, so that x equal to m_width has a bucket too: 8 tiles give
    // 2048 / 256 + 1 = 9.
    int buckets = (int)(m_width / bucketWidth) + 1;
    m_buckets.assign(buckets, std::vector<int>());
    for (size_t i = 0; i < m_segments.size(); ++i)
    {
        const levelSegment& s = m_segments[i];
        // A segment is filed under each strip its x range touches: 200 to 600 goes into 0, 1 and
        // 2. The clamps cut off what sticks out of the level.
        int first = std::max(0, (int)(std::min(s.a.x, s.b.x) / bucketWidth));
        int last = std::min(buckets - 1, (int)(std::max(s.a.x, s.b.x) / bucketWidth));
        for (int b = first; b <= last; ++b)
            m_buckets[b].push_back((int)i);
    }
    return true;
}

std::vector<int> levelGeometry::near(float minX, float maxX) const
{
    std::vector<int> found;
    int first = std::max(0, (int)(minX / bucketWidth));
    // The strips are coarse, so callers still test each segment exactly. Without buckets last is
    // -1 and nothing is found.
    int last = std::min((int)m_buckets.size() - 1, (int)(maxX / bucketWidth));
    for (int b = first; b <= last; ++b)
        found.insert(found.end(), m_buckets[b].begin(), m_buckets[b].end());
    // A segment spanning several strips was collected once for each, and unique drops only
    // neighbouring repeats.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::vector<float> levelGeometry::floorsAt(float x, float minY, float maxY) const
{
    std::vector<float> floors;
    for (int i : near(x, x))
    {
        const levelSegment& s = m_segments[i];
        float left = std::min(s.a.x, s.b.x), right = std::max(s.a.x, s.b.x);
        if (!isFloor(s) || x < left || x > right)
            continue;
        // Height of the segment at x: from (0,100) to (200,140), x 50 gives 100 + 40 * 50 / 200 =
        // 110.
        float y = s.a.y + (s.b.y - s.a.y) * (x - s.a.x) / (s.b.x - s.a.x);
        if (y >= minY && y <= maxY)
            floors.push_back(y);
    }
    // Gives the top-first order findReachable relies on, and puts near-equal floors side by side
    // for unique.
    std::sort(floors.begin(), floors.end());
    // Pieces that meet or overlap give the same floor more than once.
    floors.erase(std::unique(floors.begin(), floors.end(), [](float a, float b) { return std::fabs(a - b) < 2.0f; }),
                 floors.end());
    return floors;
}

bool levelGeometry::crossesAny(const vector2& a, const vector2& b) const
{
    for (int i : near(std::min(a.x, b.x), std::max(a.x, b.x)))
        if (segmentsCross(a, b, m_segments[i].a, m_segments[i].b))
            return true;
    return false;
}

bool levelGeometry::boxClear(float minX, float minY, float maxX, float maxY) const
{
    vector2 corners[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    for (int i : near(minX, maxX))
    {
        const levelSegment& s = m_segments[i];
        // Consecutive corners form the four edges; the modulo joins the last to the first.
        for (int i = 0; i < 4; ++i)
            if (segmentsCross(corners[i], corners[(i + 1) % 4], s.a, s.b))
                return false;
        // A segment wholly inside the box crosses no edge, so its ends are tested as well.
        for (const vector2& p : {s.a, s.b})
            if (p.x > minX && p.x < maxX && p.y > minY && p.y < maxY)
                return false;
    }
    return true;
}

void levelGeometry::findReachable(const vector2& start)
{
    // Every place the hero fits: a floor with headroom above it, over the water.
    m_places.clear();
    std::vector<std::vector<int>> byColumn;
    // Samples column centres, 4, 12, 20 and so on, so x / column truncates back to the index in
    // byColumn.
    for (float x = column * 0.5f; x < m_width; x += column)
    {
        byColumn.emplace_back();
        for (float floor : floorsAt(x, 0.0f, m_waterLine))
        {
            // The box starts 12 above the floor: a floor under 45 degrees rises less than 10 over
            // the half width of 10, so it does not block itself.
            if (!boxClear(x - 10.0f, floor - headroom, x + 10.0f, floor - 12.0f))
                continue;
            byColumn.back().push_back((int)m_places.size());
            m_places.push_back({x, floor, false});
        }
    }

    // The start: the first place below the start area's centre.
    std::vector<int> queue;
    // A start outside the columns leaves every place unreachable.
    int startColumn = (int)(start.x / column);
    if (startColumn < 0 || startColumn >= (int)byColumn.size())
        return;
    // Floors come top first, so the first one at or below start.y is the nearest.
    for (int i : byColumn[startColumn])
    {
        if (m_places[i].floor >= start.y)
        {
            m_places[i].reachable = true;
            queue.push_back(i);
            break;
        }
    }

    // A move: a walk or jump to a place at most maxGap across and maxStepUp
    // higher, with nothing in the way of the head on its way there.
    int reach = (int)(maxGap / column);
    // Breadth-first; the queue grows while it is read, hence the index. Marking a place when it is
    // queued keeps it from entering twice.
    for (size_t q = 0; q < queue.size(); ++q)
    {
        const standingPlace from = m_places[queue[q]];
        int c = (int)(from.x / column);
        // reach is 300 / 8 cut to 37, so a move spans at most 296.
        for (int d = -reach; d <= reach; ++d)
        {
            if (c + d < 0 || c + d >= (int)byColumn.size())
                continue;
            for (int j : byColumn[c + d])
            {
                standingPlace& to = m_places[j];
                // Only the climb is limited; a drop may be of any depth.
                if (to.reachable || to.floor < from.floor - maxStepUp)
                    continue;
                // Just under headroom, so both ends of the line lie within the space already found
                // clear above each place.
                float lift = 210.0f;
                if (crossesAny(vector2(from.x, from.floor - lift), vector2(to.x, to.floor - lift)))
                    continue;
                to.reachable = true;
                queue.push_back(j);
            }
        }
    }
}

bool levelGeometry::reachableNear(float x, float halfWidth, float minFloor, float maxFloor) const
{
    for (const standingPlace& p : m_places)
        if (p.reachable && std::fabs(p.x - x) <= halfWidth && p.floor >= minFloor && p.floor <= maxFloor)
            return true;
    return false;
}

float levelGeometry::walkTo(float x, float fromFloor, float toX) const
{
    float floor = fromFloor;
    float step = toX > x ? column : -column;
    // Stops within half a column of toX: from 0 to 20 it visits 8 and 16, and the result is the
    // floor at 16.
    for (float at = x; std::fabs(at - toX) > column * 0.5f; at += step)
    {
        float best = -1.0f;
        // Of the floors within 70 up or down, takes the one nearest the current height.
        for (float f : floorsAt(at + step, floor - 70.0f, floor + 70.0f))
            if (best < 0.0f || std::fabs(f - floor) < std::fabs(best - floor))
                best = f;
        if (best < 0.0f || !boxClear(at + step - 10.0f, best - 200.0f, at + step + 10.0f, best - 12.0f))
            return -1.0f;
        // The next step is measured from here, so the 70 limits each step and not the whole walk.
        floor = best;
    }
    return floor;
}
