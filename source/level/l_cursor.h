#pragma once

class c_timer;
class g_effect;
class g_mesh;
class g_renderSystem;
class g_surface;

// The aiming mark of the playable modes: a textured quad at the mouse whose
// colour fades from red to green while it rests on a living enemy.
class l_cursor
{
public:
    // Colour change per second: red to green in a third of a second.
    static const float fadeRate;

    l_cursor();
    ~l_cursor();

    bool create(const char* file, g_effect* effect, c_timer* timer, g_renderSystem* renderSystem);
    void setTarget(float x, float y);
    void setTargeting(bool targeting) { m_targeting = targeting; }
    void update();
    void render();
    void destroy();

    bool isTargeting() const { return m_targeting; }
    float getRed() const { return m_red; }
    float getGreen() const { return m_green; }
    float getBlue() const { return m_blue; }
    float getTargetX() const { return m_targetX; }
    float getTargetY() const { return m_targetY; }
    g_mesh* getMesh() const { return m_mesh; }

private:
    l_cursor(const l_cursor&) = delete;
    l_cursor& operator=(const l_cursor&) = delete;

    float m_red;
    float m_green;
    float m_blue;
    bool m_targeting;
    float m_targetX;
    float m_targetY;
    g_mesh* m_mesh;
    g_surface* m_cursorMap;
    g_effect* m_effect;
    c_timer* m_timer;
    g_renderSystem* m_renderSystem;
};
