#pragma once

class g_display;
class i_state;
class pf_input;
class pf_inputDevice;

// Polls the system keyboard and mouse once per main-loop pass and feeds every
// change into the input state. It keeps the pointer position: in a window it
// follows the system cursor over the client area; in full screen, where the
// mouse is held exclusively, it adds up the mouse's movement times the
// sensitivity.
class i_core
{
public:
    i_core();
    ~i_core();

    bool create(g_display* display, float sensitivity, i_state* state);
    void update();
    void destroy();

private:
    i_core(const i_core&) = delete;
    i_core& operator=(const i_core&) = delete;

    void updateKeyboard();
    void updateMouse();
    void updatePosition(long moveX, long moveY);
    void clampToDisplay(float& x, float& y) const;

    pf_input* m_input;
    pf_inputDevice* m_keyboard;
    pf_inputDevice* m_mouse;
    unsigned char m_keys[256];
    float m_x;
    float m_y;
    int m_wheel;
    unsigned char m_buttons[3];
    float m_sensitivity;
    g_display* m_display;
    i_state* m_state;
};
