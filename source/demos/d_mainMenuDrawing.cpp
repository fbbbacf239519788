// How the main menu draws a stage, and how a transition blends two of them:
// each stage into its own 800 by 600 picture, then both as moving, scaled,
// fading quads on the back buffer.

#include "demos/d_mainMenu.h"

#include "core/c_timer.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_renderSystem.h"

namespace
{
// These numbers go straight to setPass, so renumbering them changes which pass of the effect
// draws.
enum pass { textPass = 1, stagePass = 2, landscapePass = 3, cloudsPass = 4, flatPass = 5 };
const float screenWidth = 800.0f;
const float screenHeight = 600.0f;

// What surrounds a stage's text. renderStage draws from back to front: clear colour, landscape,
// text, clouds, flash.
struct stageLook
{
    unsigned char clear;   // grey level of the clear colour
    bool landscape;
    bool clouds;
    bool flash;
};

stageLook lookOf(int stage)
{
    switch (stage)
    {
    case d_mainMenu::stageMain:
    case d_mainMenu::stageConfig:
    case d_mainMenu::stageGraphics:
    case d_mainMenu::stageInput:
    case d_mainMenu::stageAudio:
        return {0, true, true, true};
    case d_mainMenu::stageCredits:
    case d_mainMenu::stageBlack:
        return {0, false, false, false};
    case d_mainMenu::stageRunAway:
        return {30, false, true, false};
    // The splash, title, loading and difficulty stages land here, as would a new stage without a
    // case of its own.
    default:
        return {30, false, true, true};
    }
}
}

// Works from its arguments alone. Types 1 to 3 share one formula and differ just in how many
// pixels the quad gains at full swell. Outgoing type 3 at t = 0.5 has s = 0.5 and gives x and y of
// -150, a size of 1100 by 900 and alpha 0.25.
bool d_mainMenu::transitionQuad(int type, bool incoming, float t, quadPlacement& out)
{
    // A frame can fall after the transition's end. Past 1, the squared alpha of the outgoing stage
    // would rise again and that of the incoming one would exceed 1.
    if (t < 0.0f)
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    // The incoming stage shrinks from its swollen size as the outgoing one
    // swells: its growth runs on the remaining time.
    float s = incoming ? 1.0f - t : t;
    // Squared, so both stages stand at 0.25 halfway through rather than at 0.5.
    float alpha = incoming ? t * t : (1.0f - t) * (1.0f - t);
    float grow;
    switch (type)
    {
    // Full screen and opaque for the whole transition, whatever t is.
    case 0:
        out = {0.0f, 0.0f, screenWidth, screenHeight, 1.0f};
        return true;
    case 1:
        grow = 0.0f;
        break;
    case 2:
        grow = 300.0f;
        break;
    case 3:
        grow = 600.0f;
        break;
    // Here out stays unwritten, so a caller must not read it after false.
    default:
        return false;
    }
    // Moving the corner by half the growth keeps the centre at 400, 300. Width and height gain the
    // same number of pixels, so the proportions change slightly: type 3 ends at 1400 by 1200.
    out = {-grow / 2.0f * s, -grow / 2.0f * s, screenWidth + grow * s, screenHeight + grow * s, alpha};
    return true;
}

// Opens and closes a scene of its own, so it must not be called while another scene is open.
void d_mainMenu::renderStage(int stage, g_surface* target)
{
    stageLook look = lookOf(stage);
    m_renderSystem->setRenderTarget(target);
    m_display->clear(look.clear, look.clear, look.clear, 255, true);
    m_renderSystem->beginScene(m_effect);
    if (look.landscape)
        renderLandscape();
    // Set outside the condition: renderLandscape leaves its own pass active, and a stage without a
    // landscape needs the text pass as well.
    m_renderSystem->setPass(textPass);
    switch (stage)
    {
    case stageSplash1:
    case stageSplash2:
    case stageTitle:
    case stageLoading:
    case stageRunAway:
        renderLine(stage);
        break;
    case stageMain:
    {
        const char* items[4] = {"new game", "config", "credits", "run away"};
        // The row index is the value of m_mainSelection, so the order here has to agree with the
        // code that acts on the selection.
        for (int i = 0; i < 4; ++i)
            renderRow(items[i], 344.0f, 240.0f + 30.0f * i, m_mainSelection == i, true);
        m_renderSystem->renderText(m_font3, "Ostvallenmir", 260.0f, 0.0f, 120, 100, 70, 255);
        break;
    }
    case stageConfig:
        renderConfigScreen();
        break;
    case stageGraphics:
        renderGraphicsScreen();
        break;
    case stageInput:
        renderInputScreen();
        break;
    case stageAudio:
        renderAudioScreen();
        break;
    case stageDifficulty:
        renderDifficultyScreen();
        break;
    default:
        break;
    }
    // Clouds and flash come after the text and so lie over it.
    if (look.clouds)
        renderClouds();
    if (look.flash)
        renderLightning();
    m_renderSystem->endScene();
}

// The one line of the splash, title, loading and leaving screens, across
// the middle of the screen.
void d_mainMenu::renderLine(int stage)
{
    // Every line has its own x because the text is not measured here; a changed text needs a new x
    // to stay in the middle.
    const struct
    {
        int stage;
        const char* text;
        float x;
    } lines[] = {
        {stageSplash1, "The Ostvallenmir team presents", 235.0f},
        {stageSplash2, "For all who sail into the storm", 230.0f},
        {stageTitle, "Ostvallenmir", 325.0f},
        {stageLoading, "Loading.", 345.0f},
        {stageRunAway, "Good Bye.", 345.0f},
    };
    for (const auto& line : lines)
        if (line.stage == stage)
            m_renderSystem->renderText(m_font, line.text, line.x, 292.0f, 200, 200, 200, 255);
}

void d_mainMenu::renderTransition()
{
    // Both pictures must be finished before the back buffer's scene begins, since renderStage
    // switches the target and runs its own scene.
    renderStage(m_currentStage, m_currentStageSurface);
    renderStage(m_nextStage, m_nextStageSurface);
    // The unsigned difference stays right when the clock wraps. The duration must be above zero;
    // 500 into a transition of 2000 gives t = 0.25.
    float t = static_cast<float>(now() - m_transitionStart) / static_cast<float>(m_transitionDuration);

    m_renderSystem->setRenderTarget(nullptr);
    m_display->clear(0, 0, 0, 255, true);
    m_renderSystem->beginScene(m_effect);
    m_renderSystem->setPass(stagePass);
    const struct
    {
        g_surface* picture;
        int type;
        bool incoming;
    } layers[2] = {{m_currentStageSurface, m_outgoingType, false}, {m_nextStageSurface, m_incomingType, true}};
    // The outgoing picture goes first, so the incoming one is drawn over it.
    for (const auto& layer : layers)
    {
        quadPlacement quad;
        if (!transitionQuad(layer.type, layer.incoming, t, quad))
            continue;
        m_renderSystem->setTexture(layer.picture, "texture0");
        renderQuad(quad.x, quad.y, quad.width, quad.height, quad.alpha);
    }
    m_renderSystem->endScene();
}

// Both shifts run from 0 to just under 1 and start again, x every 10000 and y every 30000 units of
// now(). At 25000 they are 0.5 and about 0.83. Taking the remainder before the division keeps the
// floats precise however long the program runs.
void d_mainMenu::setTextureShift()
{
    unsigned time = now();
    m_effect->setFloat("texShiftX", static_cast<float>(time % 10000) * 0.0001f);
    m_effect->setFloat("texShiftY", static_cast<float>(time % 30000) / 30000.0f);
}

void d_mainMenu::renderLandscape()
{
    m_renderSystem->setTexture(m_landscape, "texture0");
    m_renderSystem->setTexture(m_clouds, "texture1");
    m_renderSystem->setPass(landscapePass);
    setTextureShift();
    renderQuad(0.0f, 0.0f, screenWidth, screenHeight, 1.0f);
}

void d_mainMenu::renderClouds()
{
    m_renderSystem->setTexture(m_clouds, "texture0");
    m_renderSystem->setPass(cloudsPass);
    setTextureShift();
    renderQuad(0.0f, 0.0f, screenWidth, screenHeight, 1.0f);
}

void d_mainMenu::renderLightning()
{
    m_renderSystem->setPass(flatPass);
    renderQuad(0.0f, 0.0f, screenWidth, screenHeight, m_flashAlpha);
}

void d_mainMenu::renderSelectionBar(float y)
{
    // The bar covers y + 10 to y + 30 over the full width. The text pass is set again afterwards
    // because callers go on to draw more text.
    m_renderSystem->setPass(flatPass);
    renderQuad(0.0f, y + 10.0f, screenWidth, 20.0f, 0.1f);
    m_renderSystem->setPass(textPass);
}

// One mesh serves for every quad, with its place and opacity passed as effect parameters, which
// must be set before renderMesh. Pass and textures are the caller's to choose beforehand.
void d_mainMenu::renderQuad(float x, float y, float width, float height, float alpha)
{
    m_effect->setFloat("quadWidth", width);
    m_effect->setFloat("quadHeight", height);
    m_effect->setFloat("quadShiftX", x);
    m_effect->setFloat("quadShiftY", y);
    m_effect->setFloat("quadAlpha", alpha);
    m_renderSystem->renderMesh(m_quad, false, 0);
}
