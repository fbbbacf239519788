/*
 * Scrolls a fixed table of text lines up the screen over looping music and then goes on to the
 * main menu. The scroll position is derived from the time since customSetup, and draw adds it to
 * each line's own height, so the whole table moves as one block. customSetup can stop part way;
 * customShutdown releases what exists and resets the fields for another run.
 */
#include "demos/d_credits.h"

#include "audio/a_audioCore.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "demos/d_textScreen.h"
#include "graphics/g_renderSystem.h"

namespace
{
// 50 pixels a second from just below the screen; the closing block stops
// at 270 to 330 and stands for 4 seconds before the screen ends.
const float startY = 615.0f;
// From 615 to -1300 is 1915 pixels, or 38.3 seconds at this rate. The further 200 pixels to -1500
// take the 4 seconds of standing still.
const float risePerMillisecond = 0.05f;
// Tied to the closing block's heights in the table: 1570 - 1300 = 270 and 1630 - 1300 = 330.
// Moving that block means moving this value and endY too.
const float holdY = -1300.0f;
const float endY = -1500.0f;
const float nameX = 70.0f;
const float roleX = 550.0f;
}

// What made the game: its content generators (tools/contentgen), the
// typefaces its fonts are drawn from and the libraries it runs on. The line
// under a block says what it gave.
const d_credits::line d_credits::lines[] = {
    {"The Ostvallenmir team", nameX, 100.0f},
    {"Programmer", roleX, 100.0f},
    {"Artist", roleX, 130.0f},
    {"Designer", roleX, 160.0f},

    {"The main menu generator", nameX, 225.0f},
    {"Title Screen Artwork", roleX, 225.0f},
    {"The storm-lit landscape and the drifting clouds", nameX, 255.0f},

    {"The tile generator", nameX, 320.0f},
    {"Game Textures", roleX, 320.0f},
    {"Night sky, moon, hills, forest, cave and brick", nameX, 350.0f},
    {"The barrier and object generators", nameX, 415.0f},
    {"Game Textures", roleX, 415.0f},
    {"Ground, rock, planks, the gate, crates and barrels", nameX, 445.0f},
    {"The body map and mesh generators", nameX, 510.0f},
    {"Game Textures", roleX, 510.0f},
    {"The pirate and the zombies, their faces and their clothes", nameX, 540.0f},
    {"The particle, interface and armoury generators", nameX, 605.0f},
    {"Game Textures", roleX, 605.0f},
    {"Fire, smoke, blood, the interface and the weapons", nameX, 635.0f},
    {"Vollkorn, Blankenburg, Liberation Serif", nameX, 700.0f},
    {"Game Textures", roleX, 700.0f},
    {"Vollkorn and Blankenburg under the SIL OFL, Liberation under its free licence", nameX, 730.0f},

    {"The sound generator", nameX, 795.0f},
    {"Sound Effects", roleX, 795.0f},
    {"Shotgun, rockets, wind, rain and thunder", nameX, 825.0f},
    {"The laugh generator", nameX, 890.0f},
    {"Sound Effects", roleX, 890.0f},
    {"The evil laugh at the end of the game", nameX, 920.0f},
    {"The music generator", nameX, 985.0f},
    {"Sound Effects", roleX, 985.0f},
    {"The score, made into MP3 by LAME through libsndfile", nameX, 1015.0f},

    {"The free software it runs on", nameX, 1080.0f},
    {"Motivation", roleX, 1080.0f},
    {"SDL2, OpenGL through libepoxy, OpenAL Soft, libsndfile, stb", nameX, 1110.0f},

    {"Debian and its packagers", nameX, 1175.0f},
    {"Support", roleX, 1175.0f},

    {"Project Ostvallenmir", 300.0f, 1570.0f},
    {"Made by the Ostvallenmir team.", 250.0f, 1600.0f},
    {"Thank you for playing.", 300.0f, 1630.0f},
};
// Counted from the array itself, so a new line needs no other change. This works only here, where
// the array's size is known; the header declares it without one.
const int d_credits::lineCount = sizeof(lines) / sizeof(lines[0]);

// The music starts at -1 because 0 would count as a valid sound: customSetup treats only negative
// values as failure.
d_credits::d_credits() : m_effect(nullptr), m_scrollPosition(0.0f), m_startTime(0), m_font(nullptr), m_music(-1)
{
    m_name = "Credits";
}

bool d_credits::customSetup()
{
    if (!d_createTextScreen(m_renderSystem, m_display, "Creating credits effect.",
                            "Creating the default font for credits.", m_effect, m_font))
        return false;
    LOG_DEBUG("Loading background music.");
    m_music = createSound("base/music/sample.mp3", false, true, 1.0f, 10000.0f);
    if (m_music < 0)
    {
        LOG_ERROR("Failed to load background music.");
        return false;
    }
    playSound(m_music, -1, 0, false);
    m_scrollPosition = 0.0f;
    // Taken last, so the time spent making the effect, font and music does not shift the text's
    // start.
    m_startTime = m_timer->getTime(true, false);
    return true;
}

void d_credits::customFrame()
{
    // False means this screen is done for now, so nothing more is drawn.
    if (!d_scrollTextScreen(m_inputState, m_timer, m_startTime, startY, risePerMillisecond, endY, "Main Menu",
                            m_scrollPosition))
        return;
    // Holds the closing block in place. The clamped value lies above endY, so the end cannot be
    // recognised from it.
    if (m_scrollPosition < holdY)
        m_scrollPosition = holdY;
    draw();
}

// Every line is drawn each frame, also those outside the screen. At a scroll position of 615,
// "Programmer" with its height of 100 lands at 715.
void d_credits::draw()
{
    float y = m_scrollPosition;
    d_beginTextScene(m_renderSystem, m_display, m_effect);
    m_renderSystem->renderText(m_font, "Credits", 375.0f, y, 150, 150, 150, 255);
    for (int i = 0; i < lineCount; ++i)
        m_renderSystem->renderText(m_font, lines[i].text, lines[i].x, y + lines[i].y, 150, 150, 150, 255);
    m_renderSystem->endScene();
}

void d_credits::customShutdown()
{
    // Playback stops before the sound is released. If customSetup failed before reaching the
    // music, the value is still -1 and there is nothing to release.
    stopAllSounds();
    if (m_music != -1)
        releaseSound(m_music);
    m_music = -1;
    d_destroyTextScreen(m_renderSystem, "Destroying default font for credits.", "Freeing custom effect for credits.",
                        m_effect, m_font);
    m_scrollPosition = 0.0f;
    m_startTime = 0;
}
