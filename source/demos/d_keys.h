/*
 * Names the key codes that the screens pass to the input state's press and release tests.
 */
#pragma once

// Keyboard scan codes the game modes answer to.
const unsigned char keyEscape = 0x01;
const unsigned char keyTab = 0x0F;
const unsigned char keyW = 0x11;
const unsigned char keyEnter = 0x1C;
const unsigned char keyA = 0x1E;
const unsigned char keyS = 0x1F;
const unsigned char keyD = 0x20;
const unsigned char keyLeftShift = 0x2A;
const unsigned char keySpace = 0x39;
// The arrows carry the 0x80 bit of extended keys: 0xC8 is 0x48 with that bit set.
const unsigned char keyUp = 0xC8;
const unsigned char keyLeft = 0xCB;
const unsigned char keyRight = 0xCD;
const unsigned char keyDown = 0xD0;
