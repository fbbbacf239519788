// How the main menu draws a stage, and how a transition blends two of them:
// each stage into its own 800 by 600 picture, then both as moving, scaled,
// fading quads on the back buffer.

#include "demos/d_mainMenu.h"

#include "core/c_timer.h"

namespace
{
typedef d_menuStages s;

struct stageLook
{
    unsigned char clear;  // grey level of the clear colour
    bool landscape;
    bool clouds;
    bool flash;
};

stageLook lookOf(int stage)
{
    switch (stage)
    {
    case s::stageMain:
    case s::stageConfig:
    case s::stageGraphics:
    case s::stageInput:
    case s::stageAudio:
        return {0, true, true, true};
    case s::stageCredits:
    case s::stageBlack:
        return {0, false, false, false};
    case s::stageRunAway:
        return {30, false, true, false};
    default:
        return {30, false, true, true};
    }
}
}

void d_mainMenu::renderStage(int stage, g_surface* target)
{
    stageLook look = lookOf(stage);
    m_painter.beginStage(target, look.clear);
    if (look.landscape)
        m_painter.landscape(now());
    m_painter.startText();
    if (!m_screens.render(stage, m_painter))
        renderLine(stage);
    if (look.clouds)
        m_painter.clouds(now());
    if (look.flash)
        m_painter.lightning(m_storm.flashAlpha());
    m_painter.endScene();
}

// The one line of the splash, title, loading and leaving screens, across
// the middle of the screen.
void d_mainMenu::renderLine(int stage)
{
    const struct
    {
        int stage;
        const char* text;
        float x;
    } lines[] = {
        {s::stageSplash1, "The Ostvallenmir team presents", 235.0f},
        {s::stageSplash2, "For all who sail into the storm", 230.0f},
        {s::stageTitle, "Ostvallenmir", 325.0f},
        {s::stageLoading, "Loading.", 345.0f},
        {s::stageRunAway, "Good Bye.", 345.0f},
    };
    for (const auto& line : lines)
        if (line.stage == stage)
            m_painter.text(d_menuPainter::firstFont, line.text, line.x, 292.0f, 200, 200, 200);
}

void d_mainMenu::renderTransition()
{
    renderStage(m_stages.current(), m_painter.currentStagePicture());
    renderStage(m_stages.next(), m_painter.nextStagePicture());
    float t = m_stages.progress(now());

    m_painter.beginComposite();
    const struct
    {
        g_surface* picture;
        int type;
        bool incoming;
    } layers[2] = {{m_painter.currentStagePicture(), m_stages.outgoingType(), false},
                   {m_painter.nextStagePicture(), m_stages.incomingType(), true}};
    for (const auto& layer : layers)
    {
        d_menuStages::quadPlacement quad;
        if (d_menuStages::transitionQuad(layer.type, layer.incoming, t, quad))
            m_painter.stagePicture(layer.picture, quad);
    }
    m_painter.endScene();
}
