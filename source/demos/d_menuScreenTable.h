#pragma once

// The main menu's screens of rows, as data: the main screen, the config
// screen with its graphics, input and audio screens, and the difficulty
// screen. A row says where it is drawn, what it edits and what its keys do.

// What a row is and so what Left, Right, Enter and Space do to it.
enum d_menuRowKind
{
    rowLink,         // Enter or Space: to the row's stage
    rowSetDefaults,  // Enter or Space: the defaults into the "_" keys
    rowSwitch,       // Left, Right, Enter or Space toggle the row's key
    rowLevel,        // Left and Right step the key within 0 to highest
    rowSensitivity,  // Left and Right step the key by 0.1 within 0.3 to 3.0
    rowChoice        // Enter or Space: the row's number as the key, then to the row's stage
};

struct d_menuRow
{
    const char* label;
    float x, y;
    d_menuRowKind kind;
    const char* key;
    // The stage of a link or choice; the highest level of a level row.
    int target;
    // The words for the key's values: a switch's "on" and "off", a level
    // row's levels; none for the others.
    const char* const* values;
};

struct d_menuScreen
{
    int stage;
    const char* heading;  // null for none
    float headingX;
    const d_menuRow* rows;
    int rowCount;
    // A choice screen wraps Up and Down, takes no keys during a transition
    // and goes back to the main screen on Escape.
    bool choice;
    bool title;   // "Ostvallenmir" at the top
    bool notice;  // changes apply at the next start
};

// The screen shown by a stage, null for a stage without rows.
const d_menuScreen* d_findMenuScreen(int stage);

// Where every value of a row is drawn.
const float d_menuValueX = 550.0f;

// The user settings that "set defaults" brings back, in order, with their
// kinds as the configuration's defaults hold them.
enum d_settingKind
{
    settingBool,
    settingInt,
    settingFloat
};
struct d_userSetting
{
    const char* key;
    d_settingKind kind;
};
extern const d_userSetting d_userSettings[];
extern const int d_userSettingCount;
