#pragma once

#include "demos/d_baseDemo.h"

class g_effect;
class g_font;

// "Intro": the story's preface, rising up the screen before level 1.
class d_intro : public d_baseDemo
{
public:
    d_intro();

    // The story, paragraph by paragraph; an empty line ends a paragraph.
    static const char* const story[];
    static const int storyLineCount;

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
};
