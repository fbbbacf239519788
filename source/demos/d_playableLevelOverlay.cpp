// What a playable level draws over its picture: the interface, the cursor,
// the fades, and the lives and game over that the fades lead to.
#include "demos/d_playableLevel.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_main.h"
#include "core/c_string.h"
#include "core/c_timer.h"
#include "graphics/g_effect.h"
#include "graphics/g_renderSystem.h"
#include "level/l_player.h"

namespace
{
// Pass numbers within the level effect, with which the render chain begins its scenes; the chain
// also copies its pictures with pass 1.
const int textPass = 1;
const int flatQuadPass = 30;
const int texturedQuadPass = 31;
const int cursorPass = 21;
// Milliseconds. Game over counts from its own start, so its 7000 hold the 2000 of its fade and
// 5000 more at full strength.
const unsigned fadeLength = 3500;
const unsigned gameOverFadeLength = 2000;
const unsigned gameOverLength = 7000;

const char* const helpLine =
    "Tobias trusts his flashlight to see around the world. The mouse moves his flashlight and the targeting "
    "cursor. A and D move him left and right. W and S make him jump or crouch. He can focus his abilities on "
    "tasks: shooting, defending, sight and agility. Scrolling the mouse wheel changes his focus skill.";
}

// Sizes and places one shared quad through effect parameters, which must be set before the mesh is
// drawn. Size and position use the 800 by 600 units of the full-screen fades, while alpha and
// colour run from 0 to 1, not to 255 as for text. The caller selects the pass first.
void d_playableLevel::drawQuad(float width, float height, float x, float y, float alpha, float r, float g, float b,
                               g_surface* texture)
{
    effect->setFloat("quadWidth", width);
    effect->setFloat("quadHeight", height);
    effect->setFloat("quadShiftX", x);
    effect->setFloat("quadShiftY", y);
    effect->setFloat("quadAlpha", alpha);
    effect->setFloat("quadColorR", r);
    effect->setFloat("quadColorG", g);
    effect->setFloat("quadColorB", b);
    // With null, texture0 keeps whatever was bound before, so callers pass null only under the
    // flat pass.
    if (texture)
        m_renderSystem->setTexture(texture, "texture0");
    m_renderSystem->renderMesh(transitionMesh, false, 0);
}

void d_playableLevel::renderGUI()
{
    bool debug = getConfigBool("debugMode");
    if (debug || getConfigBool("showFPS"))
    {
        m_renderSystem->setPass(textPass);
        if (debug)
            m_renderSystem->renderText(defaultFont, m_settings.title, 0, 0, 255, 0, 0, 255);
        m_renderSystem->renderText(defaultFont, intToString(static_cast<int>(m_timer->getFPS())), 400, 0, 255, 0, 0,
                                   255);
    }

    m_renderSystem->setPass(textPass);
    m_renderSystem->renderText(roughFont, intToString(mainPlayer->getShield()), 700, 490, 155, 117, 94, 160);
    m_renderSystem->renderText(roughFont, intToString(mainPlayer->getHealth()), 700, 540, 255, 0, 0, 80);
    m_renderSystem->renderText(roughFont, intToString(mainPlayer->getAmmo()), 50, 540, 180, 180, 180, 110);
    // Shows the lives left after the current one: numLives 3 is drawn as 2, and 0 marks the last
    // life.
    m_renderSystem->renderText(roughFont, intToString(getConfigInt("numLives") - 1), 42, 10, 180, 180, 180, 110);
    if (m_settings.showScore)
        m_renderSystem->renderText(roughFont, intToString(getConfigInt("score")), 730, 10, 220, 220, 100, 110);
    if (m_settings.showHelp)
    {
        // Enters 200 pixels beyond the right edge and scrolls left at 100 pixels a second, once.
        float x = 1000.0f - 0.1f * static_cast<float>(m_timer->getTime(false, false) - helpStart);
        m_renderSystem->renderText(defaultFont, helpLine, x, 450, 255, 255, 255, 255);
    }

    m_renderSystem->setPass(texturedQuadPass);
    g_surface* modes[4] = {attackModeSurface, defenseModeSurface, sightModeSurface, energyModeSurface};
    // The icon alphas match those of the numbers, divided by 255 for the quads: the shield's 160
    // becomes 160/255.
    drawQuad(80, 80, 635, 477, 160.0f / 255.0f, 1, 1, 1, guiShield);
    drawQuad(80, 80, 635, 527, 80.0f / 255.0f, 1, 1, 1, guiHealth);
    drawQuad(80, 80, -13, 526, 110.0f / 255.0f, 1, 1, 1, guiBullet);
    drawQuad(64, 48, -13, 10, 110.0f / 255.0f, 1, 1, 1, guiBody);
    // The mask keeps the index within the four icons: 3 stays 3 and 4 would wrap to 0. The array
    // must follow the mode numbers, 0 for damage and 1 for damage taken.
    drawQuad(64, 64, 368, 10, 110.0f / 255.0f, 1, 1, 1, modes[focusMode & 3]);
}

void d_playableLevel::renderFades()
{
    // One reading serves every fade, so a game over that begins below starts with t = 0 in this
    // same call.
    unsigned now = m_timer->getTime(false, false);
    if (fadingIn)
    {
        unsigned t = now - fadeInStart;
        if (t > fadeLength)
        {
            fadingIn = false;
        }
        else
        {
            m_renderSystem->setPass(flatQuadPass);
            drawQuad(800, 600, 0, 0, 1.0f - fadeAlpha(t, fadeLength), 0, 0, 0, nullptr);
        }
    }
    if (levelComplete)
    {
        float alpha = fadeAlpha(now - completeStart, fadeLength);
        m_renderSystem->setPass(flatQuadPass);
        drawQuad(800, 600, 0, 0, alpha, 0, 0, 0, nullptr);
        // Acts only at exactly 1, so it depends on fadeAlpha reaching 1.0f and not just coming
        // near it.
        if (alpha == 1.0f)
            mainApp->changeDemo(m_settings.nextDemo);
    }
    if (dead)
    {
        float alpha = fadeAlpha(now - deathStart, fadeLength);
        m_renderSystem->setPass(flatQuadPass);
        drawQuad(800, 600, 0, 0, alpha, 0, 0, 0, nullptr);
        // Nothing here clears dead, so the black stays under the game over picture; without the
        // gameOver test each further frame would take another life.
        if (alpha == 1.0f && !gameOver)
        {
            int lives = getConfigInt("numLives") - 1;
            setConfigInt("numLives", lives);
            // With numLives 1 the count drops to 0 and the game ends; with 2 it drops to 1 and
            // this same level is asked for again.
            if (lives == 0)
            {
                gameOver = true;
                playSound(evilLaughSound, 0, 0, false);
                gameOverStart = now;
            }
            else
            {
                m_restartAfterDeath = true;
                mainApp->changeDemo(m_settings.demoName);
            }
        }
    }
    if (gameOver)
    {
        unsigned t = now - gameOverStart;
        float alpha = fadeAlpha(t, gameOverFadeLength);
        m_renderSystem->setPass(texturedQuadPass);
        drawQuad(256, 256, 272, 150, alpha, 1, 1, 1, deathSurface);
        m_renderSystem->setPass(textPass);
        // Halfway through the fade, alpha 0.5 gives 127 here, and 63 where it is halved below.
        int textAlpha = static_cast<int>(alpha * 255.0f);
        // Without distortions the text sits further right at half the alpha.
        if (getConfigBool("distortions"))
            m_renderSystem->renderText(defaultFont, "...welcome to hell...", 300, 450, 160, 117, 94, textAlpha);
        else
            m_renderSystem->renderText(defaultFont, "...welcome to hell...", 321, 450, 160, 117, 94, textAlpha / 2);
        if (t > gameOverLength)
        {
            if (getConfigBool("debugMode"))
            {
                mainApp->changeDemo("Debug Menu");
            }
            else
            {
                setConfigBool("skip_intro", true);
                mainApp->changeDemo("Main Menu");
            }
        }
    }
}

// The render chain calls this inside its open scene, so nothing here begins or ends one. The fades
// come last so that their black covers the interface and cursor too.
void d_playableLevel::renderOverlay()
{
    renderGUI();
    m_renderSystem->setPass(cursorPass);
    level.renderCursor();
    renderFades();
}
