#pragma once

// What the game sees of keyboard and mouse: per key and button whether it is
// held, went down or went up this frame, plus the pointer position in client
// pixels and the frame's wheel movement. The input core feeds it once per
// main-loop pass; demos only read it.
class i_state
{
public:
    enum { keyCount = 256, buttonCount = 3 };
    enum { buttonLeft = 0, buttonMiddle = 1, buttonRight = 2 };

    i_state();
    ~i_state();

    bool initialize();
    void shutdown();
    // Forgets the frame's edges, movement and wheel; held states and the
    // position stay.
    void clearEvents();
    // After a modal dialog: forgets this frame's edges, and a key or button
    // held now (its press went to the dialog) gives no release when it comes
    // up; a later press counts again.
    void dropEdgesUntilPressed();

    // Keys are keyboard scan codes (Escape 1, Enter 28, Space 57, ...).
    bool isKeyDown(unsigned char key) const;
    bool wasKeyPressed(unsigned char key) const;
    bool wasKeyReleased(unsigned char key) const;
    // Buttons 0 left, 1 middle, 2 right; any other index reads as up.
    bool isMouseButtonDown(int button) const;
    bool wasMouseButtonPressed(int button) const;
    bool wasMouseButtonReleased(int button) const;
    void getMousePosition(int& x, int& y) const;
    int getMouseWheel() const;

    // Feeders, called by the input core only.
    void setKey(unsigned char key, bool down);
    void setMouseButton(int button, bool down);
    void setMousePosition(int x, int y);
    void setMouseWheel(int delta);

private:
    void zero();
    static bool validButton(int button) { return button >= 0 && button < buttonCount; }

    unsigned char m_keyDown[keyCount];
    unsigned char m_buttonDown[buttonCount];
    unsigned char m_keyPressed[keyCount];
    unsigned char m_keyReleased[keyCount];
    unsigned char m_buttonPressed[buttonCount];
    unsigned char m_buttonReleased[buttonCount];
    // Whether the press of a held key or button was seen, so its release counts.
    unsigned char m_keyArmed[keyCount];
    unsigned char m_buttonArmed[buttonCount];
    bool m_mouseMoved;
    bool m_wheelMoved;
    int m_x;
    int m_y;
    int m_dx;
    int m_dy;
    int m_wheel;
};
