#pragma once

// Keyboard scan codes the title screens answer to.
const unsigned char keyEscape = 1;
const unsigned char keyEnter = 28;
const unsigned char keySpace = 57;
const unsigned char keyUp = 200;
const unsigned char keyLeft = 203;
const unsigned char keyRight = 205;
const unsigned char keyDown = 208;
