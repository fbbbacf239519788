#include "demos/d_waypointEditor.h"

namespace
{
const d_toolTexts texts = {"Waypoint Editor", "effect_waypointEditor", "Creating waypoint editor effect.",
                           "Creating the default font for waypoint editor",
                           "Destroying default font for waypoint editor.",
                           "Freeing custom effect for waypoint editor.", 600, 430,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Exit"}};
const d_levelToolTexts levelTexts = {"Creating physics scene for waypoint editor.", "Creating level for waypoint editor.",
                                     "Destroying level for waypoint editor.",
                                     "Failed to load level for waypoint editor."};
const d_levelToolRules rules = {false, true, true, true, false, true, true, true, true};
}

d_waypointEditor::d_waypointEditor() : d_levelTool(texts, levelTexts, rules) {}
