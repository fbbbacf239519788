// The level's drawing entry points: each draws into the scene, pass and
// target the caller made current.
#include "level/l_level.h"
#include "level/l_player.h"

void l_level::renderBackground() { m_background.render(m_camera.getViewRect()); }

void l_level::renderBarriers() { m_barrierLayer.render(m_camera.getViewRect()); }

void l_level::renderObjects() { m_objectLayer.render(m_camera.getViewRect()); }

void l_level::renderForeground() { m_foreground.render(m_camera.getViewRect()); }

// The view is read once before the loop, so every player is tested against the same rectangle;
// l_player::render skips an actor whose widened reach does not overlap it.
void l_level::renderPlayers()
{
    rect view = m_camera.getViewRect();
    for (const std::unique_ptr<l_player>& player : m_players)
        player->render(view);
}

void l_level::renderProjectiles() { m_projectileManager.render(m_camera.getViewRect()); }

// No view goes in here: the manager asks each active powerup to draw, wherever the camera looks.
void l_level::renderPowerups() { m_powerupManager.render(); }

void l_level::renderParticles(bool variant) { m_effectSystem.renderParticles(m_camera.getViewRect(), variant); }

void l_level::renderLights() { m_effectSystem.renderLights(m_camera.getViewRect()); }

void l_level::renderDistortion() { m_effectSystem.renderDistortion(m_camera.getViewRect()); }

// Water takes the level's bounds besides the view, which no other layer here does.
void l_level::renderWater() { m_water.render(m_camera.getViewRect(), getBounds()); }

void l_level::renderCursor()
{
    // With no cursor present the call does nothing, so a caller need not test first.
    if (m_cursorPresent)
        m_cursor.render();
}

void l_level::setBloomParams() { m_effectSystem.setBloomParams(); }
