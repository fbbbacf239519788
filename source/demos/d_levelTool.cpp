/*
 * Runs a level tool's frame as a fixed sequence: file commands, scrolling, the derived tool's
 * commands, camera, level update and drawing. The rules switch the parts that differ between
 * tools, and hooks such as setupOwn and ownCommands let a tool add its own work. m_scroll holds
 * the world position of the view's top left corner, from which the camera position is derived.
 */
#include "demos/d_levelTool.h"

#include <cmath>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "core/c_timer.h"
#include "graphics/g_renderSystem.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "level/l_light.h"
#include "maths/rect.h"

namespace
{
const int layerPass = 2;
const float arrowStep = 128.0f;
const float heldSpeed = 3000.0f;
// Begins up and left of the world's origin, so with an unclamped camera the origin lies 256 pixels
// in from both edges.
const vector2 startScroll(-256.0f, -256.0f);
}

d_levelTool::d_levelTool(const d_toolTexts& texts, const d_levelToolTexts& levelTexts,
                         const d_levelToolRules& rules)
    : d_tool(texts), m_levelTexts(levelTexts), m_rules(rules)
{
}

bool d_levelTool::customSetup()
{
    // The order matters: the level is created with the effect and the scene, so both must exist
    // first. The chain stops at the first step that fails.
    if (!createEffectAndFont() || !createScene() || !createLevel() || !setupOwn())
        return false;
    if (m_rules.mainLight)
        setupMainLight();
    m_scroll = startScroll;
    resetSelection();
    return true;
}

bool d_levelTool::createScene()
{
    LOG_DEBUG(m_levelTexts.creatingScene);
    if (!m_scene.create(m_rules.barrierTree, vector2(0, 1200), 50, 3, rect(-10000, -10000, 10000, 10000)))
    {
        LOG_ERROR("Failed to create physics scene.");
        return false;
    }
    return true;
}

bool d_levelTool::createLevel()
{
    LOG_DEBUG(m_levelTexts.creatingLevel);
    if (!makeLevel())
    {
        LOG_ERROR("Failed to create level.");
        return false;
    }
    if (m_rules.unclampCamera)
        m_level.setCameraClamp(false);
    return true;
}

bool d_levelTool::makeLevel()
{
    return m_level.create(0, 0, m_renderSystem, &m_scene, m_timer, m_effect);
}

void d_levelTool::setupMainLight()
{
    l_light* light = m_level.getMainLight();
    // A level may have no main light; followPointer makes the same test.
    if (!light)
        return;
    light->attachToParticle(nullptr);
    light->setColor(getConfigFloat("primaryLightColorR"), getConfigFloat("primaryLightColorG"),
                    getConfigFloat("primaryLightColorB"));
    light->setPosition(0, 0);
    light->setRange(getConfigFloat("primaryLightRange"));
}

void d_levelTool::customFrame()
{
    // newLevel and openLevel return false only after asking the application to exit. The frame
    // ends there, so nothing is updated or drawn without a level.
    if (released(keyF2) && !newLevel())
        return;
    if (released(keyF3) && !openLevel())
        return;
    if (m_rules.canSave && released(keyS))
        saveLevel();
    if (leaveOnEscape())
        return;
    // Comes before ownCommands, so that pointerInWorld already counts this frame's scrolling when
    // a tool calls it there.
    scroll();
    if (!ownCommands())
        return;
    if (m_rules.mainLight)
        followPointer();
    // The camera takes the centre of the 800 x 600 view, half a view away from the corner: a
    // scroll of -256, -256 puts it at 144, 44.
    m_level.setCameraPosition(vector2(m_scroll.x + 400, m_scroll.y + 300));
    m_level.update(m_rules.updatePaused);
    draw();
}

bool d_levelTool::newLevel()
{
    LOG_DEBUG("Destroying level.");
    // The level was created with a pointer to the scene, so it goes first, as in customShutdown.
    m_level.destroy();
    // What the selection pointed into is gone, whether or not a new level follows.
    resetSelection();
    m_scene.destroy();
    if (!createScene())
    {
        // The tool cannot go on without a scene to hold a level.
        mainApp->exit();
        return false;
    }
    m_scroll = startScroll;
    LOG_DEBUG(m_levelTexts.creatingLevel);
    if (!makeLevel())
    {
        LOG_ERROR("Failed to create level.");
        mainApp->exit();
        return false;
    }
    if (m_rules.unclampCamera)
        m_level.setCameraClamp(false);
    return true;
}

bool d_levelTool::openLevel()
{
    LOG_DEBUG("Loading level.");
    c_string path;
    if (!askOpen(path, "Load Level", "Levels (*.level)", "*.level"))
    {
        LOG_WARNING("Failed to get open level dialog.");
        // Nothing has been destroyed yet, so the current level stays and the frame goes on.
        return true;
    }
    m_level.destroy();
    resetSelection();
    // Unlike newLevel, this keeps the existing scene and builds the loaded level in it.
    if (!m_level.createFromFile(path.c_str(), m_renderSystem, &m_scene, m_timer, m_effect))
    {
        LOG_ERROR(m_levelTexts.loadFailed);
        mainApp->exit();
        return false;
    }
    if (m_rules.unclampCamera)
        m_level.setCameraClamp(false);
    if (m_rules.lightAgainAfterOpen)
        setupMainLight();
    m_scroll = m_rules.originAfterOpen ? vector2(0, 0) : startScroll;
    return true;
}

void d_levelTool::saveLevel()
{
    LOG_DEBUG("Saving level.");
    c_string path;
    if (!askSave(path, "Save Level", "Levels (*.level)", "*.level"))
    {
        LOG_WARNING("Failed to get save level dialog.");
        return;
    }
    // A file that cannot be written is the level's own Warning.
    m_level.saveToFile(path.c_str());
}

bool d_levelTool::arrowsScroll() const
{
    bool shift = held(keyLeftShift);
    bool control = held(keyLeftControl);
    // With arrowsNeedBoth set, the arrows stop scrolling only while Shift and Control are held
    // together; otherwise either key alone stops them.
    return m_rules.arrowsNeedBoth ? !(shift && control) : !(shift || control);
}

void d_levelTool::scroll()
{
    if (arrowsScroll())
    {
        // An arrow key acts once, on its release, and moves the view by a whole step of 128.
        if (released(keyLeft))
            m_scroll.x -= arrowStep;
        if (released(keyRight))
            m_scroll.x += arrowStep;
        if (released(keyUp))
            m_scroll.y -= arrowStep;
        if (released(keyDown))
            m_scroll.y += arrowStep;
    }
    if (!m_rules.heldScrolling)
        return;
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame time of
    // 0.02 moves the view by 60.
    float step = heldSpeed * static_cast<float>(m_timer->getFrameTime());
    if (held(keyF))
        m_scroll.x -= step;
    if (held(keyH))
        m_scroll.x += step;
    if (held(keyT))
        m_scroll.y -= step;
    if (held(keyG))
        m_scroll.y += step;
}

void d_levelTool::pointer(int& x, int& y) const
{
    m_inputState->getMousePosition(x, y);
}

vector2 d_levelTool::pointerInWorld() const
{
    int x, y;
    pointer(x, y);
    // With the starting scroll, a pointer at 100, 50 stands for the world point -156, -206.
    return vector2(x + m_scroll.x, y + m_scroll.y);
}

vector2 d_levelTool::pointerTarget() const
{
    int x, y;
    pointer(x, y);
    vector2 target = m_level.screenToWorld(vector2(static_cast<float>(x), static_cast<float>(y)));
    // Floor rather than a cast, so that negative coordinates also round down: -0.5 becomes -1,
    // where a cast would give 0.
    return vector2(std::floor(target.x), std::floor(target.y));
}

void d_levelTool::followPointer()
{
    vector2 target = pointerTarget();
    if (l_light* light = m_level.getMainLight())
        light->setPosition(target.x, target.y);
    m_level.setCursorTarget(target.x, target.y);
}

void d_levelTool::draw()
{
    beginDrawing();
    m_renderSystem->setPass(layerPass);
    // Drawn from back to front, with the tool's overlays on top of the foreground.
    m_level.renderBackground();
    m_level.renderBarriers();
    m_level.renderObjects();
    m_level.renderForeground();
    drawOverlays();
    // Chosen after the overlays, because they may set a pass of their own, as the level debugger
    // does for its quads.
    m_renderSystem->setPass(textPass);
    drawNameAndHelp();
    drawReadouts();
    m_renderSystem->endScene();
}

void d_levelTool::customShutdown()
{
    LOG_DEBUG(m_levelTexts.destroyingLevel);
    m_level.destroy();
    m_scene.destroy();
    // The tool's own things go while the font and the effect still exist.
    shutdownOwn();
    destroyToolFont();
    destroyToolEffect();
    m_scroll = vector2(0, 0);
    resetSelection();
}
