/*
 * Checks the table that turns SDL scancodes into DirectInput key codes. One test compares a list
 * of known pairs. The other walks the whole scancode range for codes used twice, then tries values
 * that must give 0, the answer for a key without a code.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/pf_keyboardTable.h"

namespace
{
struct keyCase
{
    SDL_Scancode scancode;
    // The arrows and other extended keys have 128 added to their base code: Up is 72 + 128 = 200.
    int code;
};

// Every key the game and its tools read.
const keyCase gameKeys[] = {
    {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_RETURN, 28},   {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_TAB, 15},       {SDL_SCANCODE_LSHIFT, 42},   {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_UP, 200},       {SDL_SCANCODE_LEFT, 203},    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_DOWN, 208},     {SDL_SCANCODE_F2, 60},       {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_DELETE, 211},   {SDL_SCANCODE_PAGEUP, 201},  {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_1, 2},          {SDL_SCANCODE_2, 3},         {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},          {SDL_SCANCODE_5, 6},         {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},          {SDL_SCANCODE_8, 9},         {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},         {SDL_SCANCODE_Q, 16},        {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},         {SDL_SCANCODE_R, 19},        {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},         {SDL_SCANCODE_U, 22},        {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},         {SDL_SCANCODE_P, 25},        {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},         {SDL_SCANCODE_D, 32},        {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},         {SDL_SCANCODE_H, 35},        {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},         {SDL_SCANCODE_L, 38},        {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},         {SDL_SCANCODE_C, 46},        {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},         {SDL_SCANCODE_N, 49},        {SDL_SCANCODE_M, 50},
};
}

TEST(keyboardTable, EveryKeyTheGameReadsHasItsScanCode)
{
    for (const keyCase& k : gameKeys)
        EXPECT_EQ(pf_keyCodeFromScancode(k.scancode), k.code) << SDL_GetScancodeName(k.scancode);
}

TEST(keyboardTable, NoTwoKeysShareACodeAndUnknownKeysAreZero)
{
    // Holds, for each code, the scancode that took it, with 0 for free. Zero can mean free because
    // scancode 0 is SDL_SCANCODE_UNKNOWN, which has no code and is skipped.
    int owner[256] = {};
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    {
        int code = pf_keyCodeFromScancode(scancode);
        // Backslash and the ISO key beside Enter sit at one position.
        if (code == 0 || scancode == SDL_SCANCODE_NONUSHASH)
            continue;
        // On a clash the message names both keys, the second through the entry stored earlier.
        EXPECT_EQ(owner[code], 0) << "code " << code << " for " << SDL_GetScancodeName(SDL_Scancode(scancode))
                                  << " and " << SDL_GetScancodeName(SDL_Scancode(owner[code]));
        owner[code] = scancode;
    }
    // -1 and SDL_NUM_SCANCODES lie just outside the two ends of the range, so they check the
    // bounds of the lookup.
    const int unknown[] = {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_AUDIOPLAY, -1, SDL_NUM_SCANCODES, 100000};
    for (int scancode : unknown)
        EXPECT_EQ(pf_keyCodeFromScancode(scancode), 0) << scancode;
}
