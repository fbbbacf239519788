/*
 * Declares a single pickup that goes from create through update and render to collect, and on
 * until isActive turns false. The getters show its state to the manager, which decides when to
 * delete it.
 */
#pragma once

#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_effect;
class g_mesh;
class g_renderSystem;
class g_surface;
class l_effectSystem;
class l_level;
class l_light;

// A collectable: a textured quad with a light of its own that bobs up and
// down and, once collected, fades out with its light.
class l_powerup
{
public:
    // The type is read from the file without a range check. The player's pickup test compares
    // against its own constants 0 and 1, so both places must change together.
    enum
    {
        typeHealth = 0,
        typeScore = 1
    };

    l_powerup();
    ~l_powerup();

    bool createFromFile(const vector2& position, const char* fileName, c_timer* timer, g_renderSystem* renderSystem,
                        g_effect* effect, l_effectSystem* effectSystem, l_level* level);
    bool create(const vector2& position, int fadeOutTime, int type, int red, int green, int blue, float lightRange,
                int sizeX, int sizeY, const char* surfacePath, const char* normalMapPath, c_timer* timer,
                g_renderSystem* renderSystem, g_effect* effect, l_effectSystem* effectSystem, l_level* level);
    rect getBounds() const;
    // Once only: starts the fade of the powerup and its light.
    void collect();
    bool isActive() const { return m_active; }
    // True only during the fade; it is false again once the powerup has gone inactive.
    bool isCollected() const { return m_collected; }
    int getType() const { return m_type; }
    void update();
    void render();
    void destroy();

    const vector2& getPosition() const { return m_position; }
    const rect& getExtents() const { return m_extents; }
    float getAlpha() const { return m_alpha; }
    l_light* getLight() const { return m_light; }

private:
    // A copy would release the same surfaces and mesh a second time.
    l_powerup(const l_powerup&) = delete;
    l_powerup& operator=(const l_powerup&) = delete;

    // The middle of the bob; m_position is computed from it anew at each update, so no error
    // builds up.
    vector2 m_basePosition;
    // In milliseconds.
    int m_fadeOutTime;
    int m_type;
    // Relative to m_position, in pixels.
    rect m_extents;
    vector2 m_position;
    float m_alpha;
    bool m_active;
    bool m_collected;
    g_surface* m_surfaceMap;
    g_surface* m_normalMap;
    g_mesh* m_mesh;
    // Owned by the light manager; null once the light is out or the fade has ended.
    l_light* m_light;
    c_timer* m_timer;
    g_renderSystem* m_renderSystem;
    g_effect* m_effect;
    l_effectSystem* m_effectSystem;
    l_level* m_level;
};
