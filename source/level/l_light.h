#pragma once

#include <cstdint>

class c_timer;
class g_effect;
class l_level;
class p_particle;

// A point light: the level's main light or one of the light manager's pool.
// Colours are on the shaders' 0 to 1 scale; intensity scales them while the
// light fades out.
class l_light
{
public:
    l_light();
    ~l_light();

    bool create(g_effect* effect, l_level* level, int id, c_timer* timer);
    bool activate(p_particle* followed, float r, float g, float b, float x, float y, float range);
    void setColor(float r, float g, float b);
    void setPosition(float x, float y);
    void setRange(float range);
    // Null to stop following.
    void attachToParticle(p_particle* particle);
    void setActive(bool active);
    // Dims linearly to 0 over the given time from now, then goes out.
    void fadeOut(unsigned int milliseconds);
    bool isActive() const { return m_active; }
    int getId() const { return m_id; }

    void update();
    // asMesh false: "lightPos", "lightColor", "lightRange"; true: the
    // "lightMesh" ones. colorScale brings a colour kept on another scale
    // (the main light's 0 to 255) to the shaders' 0 to 1.
    void setShaderParams(bool asMesh, float colorScale = 1.0f);
    void destroy();

    float getX() const { return m_x; }
    float getY() const { return m_y; }
    float getRange() const { return m_range; }
    float getIntensity() const { return m_intensity; }
    p_particle* getFollowedParticle() const { return m_followed; }

private:
    p_particle* m_followed;
    float m_red;
    float m_green;
    float m_blue;
    float m_intensity;
    float m_x;
    float m_y;
    float m_range;
    bool m_active;
    g_effect* m_effect;
    l_level* m_level;
    c_timer* m_timer;
    int m_id;
    uint32_t m_fadeStart;
    uint32_t m_fadeDuration;
};
