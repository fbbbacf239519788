#include "demos/d_menuScreens.h"

#include "core/c_config.h"
#include "core/c_string.h"
#include "demos/d_menuPainter.h"
#include "demos/d_menuScreenTable.h"

namespace
{
const int changeDuration = 2000;
// Escape on a choice screen goes back faster.
const int backDuration = 1000;
const d_menuRequest noRequest = {-1, 0};

// Brings back the settings as the hardware profile gave them: the "_" keys
// that the configuration store derived into its defaults snapshot before the
// user's own file was read.
void setDefaults()
{
    for (int i = 0; i < d_userSettingCount; ++i)
    {
        const d_userSetting& setting = d_userSettings[i];
        switch (setting.kind)
        {
        case settingFloat:
            setConfigFloat(setting.key, getDefaultConfigFloat(setting.key));
            break;
        case settingInt:
            setConfigInt(setting.key, getDefaultConfigInt(setting.key));
            break;
        default:
            setConfigBool(setting.key, getDefaultConfigBool(setting.key));
            break;
        }
    }
}

void stepLevel(const d_menuRow& row, bool left, bool right)
{
    int value = getConfigInt(row.key);
    if (left && value > 0)
        --value;
    if (right && value < row.target)
        ++value;
    // Written back on every press, changed or not.
    setConfigInt(row.key, value);
}

void stepSensitivity(const d_menuRow& row, bool left, bool right)
{
    // Compared as floats: the stored 0.3 reads back as 0.3f, which must
    // count as the bottom of the range.
    float sensitivity = getConfigFloat(row.key);
    if (left && sensitivity > 0.3f)
        sensitivity -= 0.1f;
    if (right && sensitivity < 3.0f)
        sensitivity += 0.1f;
    setConfigFloat(row.key, sensitivity);
}

// What a row does with this frame's keys.
d_menuRequest apply(const d_menuRow& row, int selection, const d_menuKeys& keys)
{
    bool leftOrRight = keys.left || keys.right;
    switch (row.kind)
    {
    case rowLink:
        if (keys.confirm)
            return {row.target, changeDuration};
        break;
    case rowSetDefaults:
        if (keys.confirm)
            setDefaults();
        break;
    case rowSwitch:
        if (leftOrRight || keys.confirm)
            setConfigBool(row.key, !getConfigBool(row.key));
        break;
    case rowLevel:
        if (leftOrRight)
            stepLevel(row, keys.left, keys.right);
        break;
    case rowSensitivity:
        if (leftOrRight)
            stepSensitivity(row, keys.left, keys.right);
        break;
    case rowChoice:
        if (keys.confirm)
        {
            setConfigInt(row.key, selection);
            return {row.target, changeDuration};
        }
        break;
    }
    return noRequest;
}

// The value a row shows beside its label; null for a row without one.
const char* valueText(const d_menuRow& row)
{
    switch (row.kind)
    {
    case rowSwitch:
        return row.values[getConfigBool(row.key) ? 0 : 1];
    case rowLevel:
    {
        int level = getConfigInt(row.key);
        // A level outside the range reads as the highest.
        return row.values[level >= 0 && level < row.target ? level : row.target];
    }
    case rowSensitivity:
        return floatToString(getConfigFloat(row.key));
    default:
        return nullptr;
    }
}
}

d_menuScreens::d_menuScreens() : m_selections{}
{
}

void d_menuScreens::reset()
{
    for (int& selection : m_selections)
        selection = 0;
}

void d_menuScreens::enter(int stage)
{
    const d_menuScreen* screen = d_findMenuScreen(stage);
    if (screen && screen->choice)
        m_selections[stage] = 0;
}

d_menuRequest d_menuScreens::update(int stage, const d_menuKeys& keys, bool inTransition)
{
    const d_menuScreen* screen = d_findMenuScreen(stage);
    if (!screen)
        return noRequest;
    int& selection = m_selections[stage];
    int last = screen->rowCount - 1;
    if (screen->choice)
    {
        if (inTransition)
            return noRequest;
        if (keys.escape)
            return {d_menuStages::stageMain, backDuration};
        if (keys.confirm)
            return apply(screen->rows[selection], selection, keys);
        // A choice wraps round at both ends.
        if (keys.down)
            selection = selection == last ? 0 : selection + 1;
        if (keys.up)
            selection = selection == 0 ? last : selection - 1;
        return noRequest;
    }
    if (keys.down && selection < last)
        ++selection;
    if (keys.up && selection > 0)
        --selection;
    if (inTransition)
        return noRequest;
    return apply(screen->rows[selection], selection, keys);
}

bool d_menuScreens::render(int stage, d_menuPainter& painter) const
{
    const d_menuScreen* screen = d_findMenuScreen(stage);
    if (!screen)
        return false;
    if (screen->heading)
        painter.text(d_menuPainter::firstFont, screen->heading, screen->headingX, 100.0f, 200, 200, 200);
    for (int i = 0; i < screen->rowCount; ++i)
    {
        const d_menuRow& row = screen->rows[i];
        bool selected = m_selections[stage] == i;
        painter.row(row.label, row.x, row.y, selected, true);
        if (const char* value = valueText(row))
            painter.row(value, d_menuValueX, row.y, selected, false);
    }
    if (screen->title)
        painter.title();
    if (screen->notice)
        painter.notice();
    return true;
}
