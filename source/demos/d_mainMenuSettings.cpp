// The main menu's config screen with its graphics, input and audio screens,
// and the difficulty screen. They edit only the "_" keys, which take effect
// at the next start.

#include "demos/d_mainMenu.h"

#include "core/c_config.h"
#include "core/c_string.h"
#include "demos/d_keys.h"
#include "graphics/g_renderSystem.h"

#include <string>

namespace
{
// Shared by the settings screens, so that labels, values and the "back" row keep their places from
// one screen to the next.
const float labelX = 200.0f;
const float valueX = 550.0f;
const float backX = 344.0f;
const float backY = 470.0f;

// One row of the graphics screen: a switch, or a quality level up to its
// highest value.
struct graphicsRow
{
    const char* label;
    const char* key;
    int highest;  // 0 for a switch
    // Holds highest + 1 names, indexed by the stored value. Null for a switch, so it may be read
    // only when highest is above 0.
    const char* const* levels;
};

// The position of a name is the number stored in the configuration: "medium" is 1 here, but 2 in
// particleLevels, which starts with "none".
const char* const textureLevels[] = {"low", "medium", "high"};
const char* const particleLevels[] = {"none", "low", "medium", "high"};
const char* const lightingLevels[] = {"low", "medium", "high"};

// The order is that on the screen, and m_graphicsSelection indexes it. The windowed row must stay
// first, as renderGraphicsScreen words row 0 differently. Ten rows end at y = 150 + 30 * 9 = 420;
// a twelfth would fall at 480, below the fixed "back" row at 470.
const graphicsRow graphicsRows[] = {
    {"windowed mode", "_windowed", 0, nullptr},
    {"vsync", "_vsyncOn", 0, nullptr},
    {"texture quality", "_texQuality", 2, textureLevels},
    {"particle effects", "_particleQuality", 3, particleLevels},
    {"lighting quality", "_lightingQuality", 2, lightingLevels},
    {"shadows", "_shadows", 0, nullptr},
    {"bloom filter", "_bloomFilter", 0, nullptr},
    {"motion blur", "_motionBlur", 0, nullptr},
    {"reflections", "_reflections", 0, nullptr},
    {"distortions", "_distortions", 0, nullptr},
};
// Also the selection index of "back", one past the last setting.
const int graphicsRowCount = sizeof(graphicsRows) / sizeof(graphicsRows[0]);

// These are all switches, so a row needs no level names; the count below again stands for "back".
const struct
{
    const char* label;
    const char* key;
} audioRows[] = {
    {"advanced effects", "_audioEffects"},
    {"3d sounds", "_positionedSounds"},
};
const int audioRowCount = sizeof(audioRows) / sizeof(audioRows[0]);

// The user settings and their kinds, as the defaults snapshot holds them.
enum settingKind { kindBool, kindInt, kindFloat };
// setDefaults restores just what is listed here, so a setting added to one of the screens needs an
// entry too, with the kind its screen reads and writes it as.
const struct
{
    const char* key;
    settingKind kind;
} userSettings[] = {
    {"_mouseSensitivity", kindFloat}, {"_audioEffects", kindBool},   {"_positionedSounds", kindBool},
    {"_windowed", kindBool},          {"_vsyncOn", kindBool},        {"_texQuality", kindInt},
    {"_particleQuality", kindInt},    {"_lightingQuality", kindInt}, {"_shadows", kindBool},
    {"_bloomFilter", kindBool},       {"_motionBlur", kindBool},     {"_reflections", kindBool},
    {"_distortions", kindBool},
};

const char* enabledText(const char* key)
{
    return getConfigBool(key) ? "enabled" : "disabled";
}

// Down and Up move a selection within 0 to last.
void moveSelection(int& selection, int last, bool down, bool up)
{
    // The selection stops at the ends instead of wrapping. With both keys in one frame the moves
    // cancel out, except at last, where Down is refused and Up still goes one row back.
    if (down && selection < last)
        ++selection;
    if (up && selection > 0)
        --selection;
}
}

void d_mainMenu::updateConfigScreen(bool inTransition)
{
    // 4 is the index of "back", the last of the five rows in renderConfigScreen; the cases below
    // follow the same order.
    moveSelection(m_configSelection, 4, pressed(keyDown), pressed(keyUp));
    // The selection may move during a transition, but confirming waits, so no second change of
    // stage starts while one is running.
    if (inTransition || !(pressed(keyEnter) || pressed(keySpace)))
        return;
    switch (m_configSelection)
    {
    case 0:
        // By transitionQuad's types, the new screen fades in at its normal size (1) while this one
        // swells by 600 pixels and fades out (3).
        changeStage(stageGraphics, 1, 3, 2000);
        break;
    case 1:
        changeStage(stageInput, 1, 3, 2000);
        break;
    case 2:
        changeStage(stageAudio, 1, 3, 2000);
        break;
    // The one row that stays on this screen.
    case 3:
        setDefaults();
        break;
    default:
        changeStage(stageMain, 1, 3, 2000);
        break;
    }
}

// Brings back the settings as the hardware profile gave them: the "_" keys
// that the configuration store derived into its defaults snapshot before the
// user's own file was read.
void d_mainMenu::setDefaults()
{
    // Copies from the snapshot into the live settings, going through the accessors that match each
    // kind; a kind other than float or int is handled as a bool.
    for (const auto& setting : userSettings)
    {
        switch (setting.kind)
        {
        case kindFloat:
            setConfigFloat(setting.key, getDefaultConfigFloat(setting.key));
            break;
        case kindInt:
            setConfigInt(setting.key, getDefaultConfigInt(setting.key));
            break;
        default:
            setConfigBool(setting.key, getDefaultConfigBool(setting.key));
            break;
        }
    }
}

void d_mainMenu::updateGraphicsScreen(bool inTransition)
{
    // The last index is the row count itself, which selects "back".
    moveSelection(m_graphicsSelection, graphicsRowCount, pressed(keyDown), pressed(keyUp));
    if (inTransition)
        return;
    bool confirm = pressed(keyEnter) || pressed(keySpace);
    // Has to be settled before the table is indexed, since this selection lies one past its end.
    if (m_graphicsSelection == graphicsRowCount)
    {
        if (confirm)
            changeStage(stageConfig, 1, 3, 2000);
        return;
    }
    const graphicsRow& row = graphicsRows[m_graphicsSelection];
    bool left = pressed(keyLeft);
    bool right = pressed(keyRight);
    if (row.highest == 0)
    {
        // One flip per frame, even if several of these keys are pressed together.
        if (left || right || confirm)
            setConfigBool(row.key, !getConfigBool(row.key));
        return;
    }
    // Enter and Space do nothing on a quality row, and without Left or Right nothing is written.
    if (!left && !right)
        return;
    int value = getConfigInt(row.key);
    // The limits are tested per direction and the value is not clamped. A stored -1 ignores Left
    // and becomes 0 on Right.
    if (left && value > 0)
        --value;
    if (right && value < row.highest)
        ++value;
    // Written back on every press, changed or not.
    setConfigInt(row.key, value);
}

void d_mainMenu::updateInputScreen(bool inTransition)
{
    // Two rows: 0 is the sensitivity, 1 is "back".
    moveSelection(m_inputSelection, 1, pressed(keyDown), pressed(keyUp));
    if (inTransition)
        return;
    if (m_inputSelection == 1)
    {
        if (pressed(keyEnter) || pressed(keySpace))
            changeStage(stageConfig, 1, 3, 2000);
        return;
    }
    bool left = pressed(keyLeft);
    bool right = pressed(keyRight);
    if (!left && !right)
        return;
    // Compared as floats: the stored 0.3 reads back as 0.3f, which must
    // count as the bottom of the range.
    float sensitivity = getConfigFloat("_mouseSensitivity");
    if (left && sensitivity > 0.3f)
        sensitivity -= 0.1f;
    if (right && sensitivity < 3.0f)
        sensitivity += 0.1f;
    // A press moves the value by 0.1, from 1.0 to 1.1 for instance. Left at 0.3f and Right at 3.0f
    // write back what was read.
    setConfigFloat("_mouseSensitivity", sensitivity);
}

void d_mainMenu::updateAudioScreen(bool inTransition)
{
    moveSelection(m_audioSelection, audioRowCount, pressed(keyDown), pressed(keyUp));
    if (inTransition)
        return;
    bool confirm = pressed(keyEnter) || pressed(keySpace);
    // As on the graphics screen, "back" must be handled before the selection is used as an index
    // into audioRows.
    if (m_audioSelection == audioRowCount)
    {
        if (confirm)
            changeStage(stageConfig, 1, 3, 2000);
        return;
    }
    // With switches alone on this screen, Left, Right and confirm all mean the same flip.
    if (pressed(keyLeft) || pressed(keyRight) || confirm)
    {
        const char* key = audioRows[m_audioSelection].key;
        setConfigBool(key, !getConfigBool(key));
    }
}

void d_mainMenu::updateDifficultyScreen(bool inTransition)
{
    // Unlike on the settings screens, the selection also stands still during a transition, so the
    // choice cannot change once a stage change is under way.
    if (inTransition)
        return;
    // Escape is tested first and wins over a confirm in the same frame, leaving the stored
    // difficulty as it was.
    if (pressed(keyEscape))
    {
        changeStage(stageMain, 1, 3, 1000);
        return;
    }
    if (pressed(keyEnter) || pressed(keySpace))
    {
        // Stored before the loading stage is requested. This key has no underscore and is not in
        // userSettings, so "set defaults" leaves it alone.
        setConfigInt("difficulty", m_difficultyChoice);
        changeStage(stageLoading, 1, 3, 2000);
        return;
    }
    // The choice wraps round, unlike the settings rows. Adding 2 steps back by one modulo 3
    // without going negative: from 0 it gives 2, where (0 - 1) % 3 would be -1 and match no row.
    if (pressed(keyDown))
        m_difficultyChoice = (m_difficultyChoice + 1) % 3;
    if (pressed(keyUp))
        m_difficultyChoice = (m_difficultyChoice + 2) % 3;
}

// A menu row: the selected one in the second font and brighter, with the
// selection bar under it.
void d_mainMenu::renderRow(const char* text, float x, float y, bool selected, bool withBar)
{
    if (selected)
    {
        m_renderSystem->renderText(m_font2, text, x, y, 200, 200, 200, 255);
        // The bar spans the whole screen width, so a row made of label and value asks for it once;
        // a second one would lie over the first and double its effect. renderSelectionBar returns
        // to the text pass, so the next row can follow directly.
        if (withBar)
            renderSelectionBar(y);
    }
    else
        m_renderSystem->renderText(m_font, text, x, y, 150, 150, 150, 255);
}

void d_mainMenu::renderSettingsFrame()
{
    // Same font, place and colour as the title on the main screen, so it holds its position when
    // the stages change.
    m_renderSystem->renderText(m_font3, "Ostvallenmir", 260.0f, 0.0f, 120, 100, 70, 255);
    m_renderSystem->renderText(m_font, "Any changes made will be applied the next time the game is run.", 95.0f, 540.0f,
                               30, 75, 120, 255);
}

void d_mainMenu::renderConfigScreen()
{
    m_renderSystem->renderText(m_font, "config", 344.0f, 100.0f, 200, 200, 200, 255);
    // The index of a row is what updateConfigScreen switches on, so both must be reordered
    // together. The y values are set by hand to leave gaps before "set defaults" and "back".
    const struct
    {
        const char* text;
        float y;
    } rows[] = {{"graphics", 200.0f}, {"input", 230.0f}, {"audio", 260.0f}, {"set defaults", 320.0f}, {"back", backY}};
    for (int i = 0; i < 5; ++i)
        renderRow(rows[i].text, backX, rows[i].y, m_configSelection == i, true);
    renderSettingsFrame();
}

void d_mainMenu::renderGraphicsScreen()
{
    m_renderSystem->renderText(m_font, "config :: graphics", 300.0f, 100.0f, 200, 200, 200, 255);
    for (int i = 0; i < graphicsRowCount; ++i)
    {
        const graphicsRow& row = graphicsRows[i];
        float y = 150.0f + 30.0f * i;
        const char* value;
        // Row 0 is the windowed switch, which reads "yes" or "no" instead of "enabled" or
        // "disabled".
        if (i == 0)
            value = getConfigBool(row.key) ? "yes" : "no";
        else if (row.highest == 0)
            value = enabledText(row.key);
        else
        {
            // With highest at 2, a stored 1 shows levels[1], while 7 or -1 shows levels[2]. The
            // stored value itself is not corrected by drawing.
            int level = getConfigInt(row.key);
            // A level outside the range reads as the highest.
            value = row.levels[level >= 0 && level < row.highest ? level : row.highest];
        }
        bool selected = m_graphicsSelection == i;
        renderRow(row.label, labelX, y, selected, true);
        renderRow(value, valueX, y, selected, false);
    }
    renderRow("back", backX, backY, m_graphicsSelection == graphicsRowCount, true);
    renderSettingsFrame();
}

void d_mainMenu::renderInputScreen()
{
    m_renderSystem->renderText(m_font, "config :: input", 300.0f, 100.0f, 200, 200, 200, 255);
    // Kept in a local so that the pointer from c_str() stays valid while the row is drawn.
    std::string value = floatToString(getConfigFloat("_mouseSensitivity"));
    bool selected = m_inputSelection == 0;
    renderRow("mouse sensitivity", labelX, 150.0f, selected, true);
    renderRow(value.c_str(), valueX, 150.0f, selected, false);
    renderRow("back", backX, backY, m_inputSelection == 1, true);
    renderSettingsFrame();
}

void d_mainMenu::renderAudioScreen()
{
    m_renderSystem->renderText(m_font, "config :: audio", 300.0f, 100.0f, 200, 200, 200, 255);
    // Rows start at 150 and are 30 apart, as on the graphics screen.
    for (int i = 0; i < audioRowCount; ++i)
    {
        float y = 150.0f + 30.0f * i;
        bool selected = m_audioSelection == i;
        renderRow(audioRows[i].label, labelX, y, selected, true);
        renderRow(enabledText(audioRows[i].key), valueX, y, selected, false);
    }
    renderRow("back", backX, backY, m_audioSelection == audioRowCount, true);
    renderSettingsFrame();
}

void d_mainMenu::renderDifficultyScreen()
{
    m_renderSystem->renderText(m_font, "Difficulty", 340.0f, 100.0f, 200, 200, 200, 255);
    // The row index is the number stored as "difficulty": mate 0, captain 1, master 2. The count
    // of three must agree with the modulo in updateDifficultyScreen.
    const struct
    {
        const char* text;
        float x, y;
    } rows[] = {{"mate", 357.0f, 250.0f}, {"captain", 351.0f, 290.0f}, {"master", 351.0f, 330.0f}};
    for (int i = 0; i < 3; ++i)
        renderRow(rows[i].text, rows[i].x, rows[i].y, m_difficultyChoice == i, true);
}
