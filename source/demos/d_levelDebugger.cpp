#include "demos/d_levelDebugger.h"

namespace
{
const d_toolTexts texts = {"Level Debugger", "effect_levelDebugger", "Creating level debugger effect.",
                           "Creating the default font for level debugger",
                           "Destroying default font for level debugger.",
                           "Freeing custom effect for level debugger.", 600, 430,
                           {"F2 = New", "F3 = Open", "Escape = Exit"}};
const d_levelToolTexts levelTexts = {"Creating physics scene for level debugger.", "Creating level for level debugger.",
                                     "Destroying level for level debugger.",
                                     "Failed to load level for level debugger."};
const d_levelToolRules rules = {true, true, true, true, false, true, true, true, false};
}

d_levelDebugger::d_levelDebugger() : d_levelTool(texts, levelTexts, rules) {}
