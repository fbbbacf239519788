#pragma once

// The playable shape of a level file, worked out from its barrier pieces'
// segments without a display: where the hero can stand, where he can get to
// from the start with the moves he has, and the zombies' floors.

#include <string>
#include <vector>

#include "level/l_levelData.h"
#include "maths/vector2.h"

struct levelSegment
{
    vector2 a;
    vector2 b;
};

struct standingPlace
{
    float x;
    float floor;
    bool reachable;
};

class levelGeometry
{
public:
    // The hero's moves (content: jump apex about 260, gap about 360).
    static constexpr float maxStepUp = 200.0f;
    static constexpr float maxGap = 300.0f;
    static constexpr float headroom = 220.0f;
    static constexpr float column = 8.0f;

    // False with a reason when a piece file cannot be read.
    bool load(const l_levelData& data, std::string& error);

    // Floors within [minY, maxY] at x, top first.
    std::vector<float> floorsAt(float x, float minY, float maxY) const;
    // Places reachable from the place under the start area's centre.
    void findReachable(const vector2& start);
    const std::vector<standingPlace>& places() const { return m_places; }
    bool reachableNear(float x, float halfWidth, float minFloor, float maxFloor) const;
    // The floor a walker on the floor at `fromFloor` above x reaches at
    // toX without jumping (steps of up to 70), or a negative value.
    float walkTo(float x, float fromFloor, float toX) const;
    bool crossesAny(const vector2& a, const vector2& b) const;
    bool boxClear(float minX, float minY, float maxX, float maxY) const;

private:
    static constexpr float bucketWidth = 256.0f;
    // Indices of the segments reaching into the buckets that [minX, maxX] covers.
    std::vector<int> near(float minX, float maxX) const;

    std::vector<levelSegment> m_segments;
    std::vector<std::vector<int>> m_buckets;
    std::vector<standingPlace> m_places;
    float m_width = 0.0f;
    float m_waterLine = 0.0f;
};
