#pragma once

#include "demos/d_baseDemo.h"

class g_effect;
class g_font;

// "Credits": who made the game, scrolling up over the looping music.
class d_credits : public d_baseDemo
{
public:
    d_credits();

    // One line of the credits: its text, x, and y below the heading.
    struct line
    {
        const char* text;
        float x;
        float y;
    };
    static const line lines[];
    static const int lineCount;

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    void draw();

    g_effect* m_effect;
    float m_scrollPosition;
    unsigned m_startTime;
    g_font* m_font;
    int m_music;
};
