#pragma once

#include "demos/d_baseDemo.h"

class g_effect;
class g_font;

// "Debug Menu": one key per demo, chosen on release; Escape quits.
class d_debugMenu : public d_baseDemo
{
public:
    d_debugMenu();

    // Key codes and the demos they request, in the order they are tested
    // and listed on screen.
    struct entry
    {
        unsigned char key;
        const char* label;  // the key as shown
        const char* demo;
    };
    static const entry entries[];
    static const int entryCount;

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    void draw();

    g_effect* m_effect;
    g_font* m_font;
};
