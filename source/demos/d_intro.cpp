/*
 * Scrolls the preface up the screen and then hands over to the first level. customSetup makes the
 * effect and font and notes the start time; customFrame gets the position from the shared text
 * screen code, which also handles the end of the screen, and draw() lays out the heading and the
 * story from that one value. The spacing is computed while drawing, so the story table holds
 * nothing but text.
 */
#include "demos/d_intro.h"

#include "audio/a_audioCore.h"
#include "core/c_timer.h"
#include "demos/d_textScreen.h"
#include "graphics/g_renderSystem.h"

namespace
{
// The text rises 15 pixels a second from the bottom of the screen and the
// screen ends once its last line is well above the top.
const float startY = 600.0f;
const float risePerMillisecond = 0.015f;
// The last of the 49 story lines sits 30 + 49 * 30 = 1500 below the heading, so here it is at
// -100. From 600 that is 2200 pixels, about 147 seconds at 0.015 a millisecond.
const float endY = -1600.0f;
}

// Each entry is drawn as one row and is not wrapped here, so long sentences are split by hand.
// Adding entries moves the last line down by 30 each, and endY has to move with it.
const char* const d_intro::story[] = {
    "The storm had raged over the harbour for three days",
    "when Tobias Grey walked the quay in search of a crew.",
    "Few sailors would listen to a stranger without papers,",
    "and fewer still would put to sea in such weather.",
    "",
    "Yet by the third night he had gathered eight of them,",
    "hard men with empty pockets and nothing left to lose.",
    "He led them aboard the Marrow, an old brig groaning",
    "at her moorings, and as the rain lashed the deck he",
    "bade them cast off. Not one of them knew where they",
    "were bound, and Tobias would not say until open sea.",
    "",
    "When the harbour lights had sunk behind them, he",
    "called the crew below deck and unrolled a chart that",
    "no mapmaker had ever signed. In the war, he told them,",
    "his father had served on a secret project: an island",
    "where the navy hid the work it dared not explain.",
    "The men who served there were sworn to silence, and",
    "when the war ended the island was struck from every",
    "chart and left to the fog. But its vaults were never",
    "emptied. Gold, his father had written, lay there in",
    "chests stacked to the ceiling, waiting for anyone mad",
    "enough to search for an island that was on no map.",
    "",
    "For eleven days they sailed north through black water.",
    "The compass spun, the stars hid, and the storm never",
    "let them go. On the twelfth morning the lookout cried",
    "out: cliffs of dark stone rose from the fog, crowned",
    "with broken towers and the rusted shapes of cranes.",
    "The island was real.",
    "",
    "Tobias went ashore alone to find a safe landing.",
    "The moor above the cliffs was silent but for the wind,",
    "and the ground was soft and treacherous underfoot.",
    "By the ruins of a watchtower the earth gave way, and",
    "he fell through the dark into a cave far below, his",
    "lantern shattering on the rocks beside him.",
    "",
    "When he woke, the sound of the sea was gone. Water",
    "dripped somewhere in the dark, and from deeper in the",
    "cave came a slow, dragging shuffle, as of feet that",
    "had long forgotten how to walk. Whatever the project",
    "had been, it had not ended with the war. His pistol",
    "was lost, and fallen rock had closed the way he came.",
    "There was only one way left to him: forward, through",
    "the dark, to the vaults his father had written of and",
    "the ship that would not wait for ever. He stood, and",
    "took his first step into the heart of",
    "Ostvallenmir.",
};
// The array's size is known from its definition above, not from the header, so the count has to
// follow it.
const int d_intro::storyLineCount = sizeof(story) / sizeof(story[0]);

d_intro::d_intro() : m_effect(nullptr), m_scrollPosition(0.0f), m_startTime(0), m_font(nullptr)
{
    m_name = "Intro";
}

bool d_intro::customSetup()
{
    if (!d_createTextScreen(m_renderSystem, m_display, "Creating intro effect.", "Creating the default font for intro.",
                            m_effect, m_font))
        return false;
    m_scrollPosition = 0.0f;
    // Taken with a fresh clock reading once the effect and font exist; otherwise their loading
    // time would make the text jump ahead on the first frame.
    m_startTime = m_timer->getTime(true, false);
    return true;
}

void d_intro::customFrame()
{
    // A false result means this frame is not to be drawn. The demo to follow is given by name and
    // has to match the level's own demoName.
    if (!d_scrollTextScreen(m_inputState, m_timer, m_startTime, startY, risePerMillisecond, endY, "Level 1",
                            m_scrollPosition))
        return;
    draw();
}

void d_intro::draw()
{
    float y = m_scrollPosition;
    d_beginTextScene(m_renderSystem, m_display, m_effect);
    m_renderSystem->renderText(m_font, "Preface", 375.0f, y, 150, 150, 150, 255);
    // The first line 60 below the heading, then 30 a line and 60 at the
    // start of a paragraph.
    float lineY = y + 30.0f;
    // The row advances before the empty test, so an empty entry still uses up its 30 pixels. The
    // fourth line is at 150 below the heading, the empty fifth takes 180, and the next paragraph
    // starts at 210.
    for (int i = 0; i < storyLineCount; ++i)
    {
        lineY += 30.0f;
        if (story[i][0] == '\0')
            continue;
        m_renderSystem->renderText(m_font, story[i], 100.0f, lineY, 150, 150, 150, 255);
    }
    m_renderSystem->endScene();
}

void d_intro::customShutdown()
{
    stopAllSounds();
    d_destroyTextScreen(m_renderSystem, "Destroying default font for intro.", "Freeing custom effect for intro.",
                        m_effect, m_font);
    // The object is set up again for a later showing, so nothing of this run is kept.
    m_scrollPosition = 0.0f;
    m_startTime = 0;
}
