#include "demos/d_backgroundEditor.h"

namespace
{
const d_toolTexts texts = {"Background Editor", "effect_backgroundEditor", "Creating background editor effect.",
                           "Creating the default font for background editor.",
                           "Destroying default font for background editor.",
                           "Freeing custom effect for background editor.", 550, 430,
                           {"F2 = New", "F3 = Load", "S = Save", "Escape = Exit", "Arrow Keys = Scroll",
                            "Shift + Arrow Keys = Add Squares", "Control + Arrow Keys = Remove Squares",
                            "Right Click = Place Tile", "Middle Click = Load Tile"}};
const d_levelToolTexts levelTexts = {"Creating physics scene.", "Creating level for background editor.",
                                     "Destroying level.", "Failed to load level for background editor."};
const d_levelToolRules rules = {false, true, true, false, true, false, true, false, true};
}

d_backgroundEditor::d_backgroundEditor() : d_levelTool(texts, levelTexts, rules) {}
