/*
 * Sets up the shared piece-placing tool for the foreground layer: all behaviour comes from the
 * base class, and only the layer, the texts and the rules are chosen here.
 */
#include "demos/d_foregroundEditor.h"

namespace
{
const d_toolTexts texts = {"Foreground Editor", "effect_foregroundEditor", "Creating foreground editor effect.",
                           "Creating the default font for foreground editor",
                           "Destroying default font for foreground editor.",
                           "Freeing custom effect for foreground editor.", 600, 445,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Exit", "Arrow Keys = Scroll",
                            "Middle Click = Create Barrier", "Right Click = Place Barrier",
                            "Delete = Clear All Barriers"}};
const d_levelToolTexts levelTexts = {"Creating physics scene for foreground editor.",
                                     "Creating level for foreground editor.", "Destroying level for foreground editor.",
                                     "Failed to load level for foreground editor."};
// Matched to the members of d_levelToolRules by position. The values equal those of the barrier
// placer, so the two tools differ in their layer and texts, not in these rules; a change meant for
// both must be made in both.
const d_levelToolRules rules = {false, true, true, false, false, false, true, false, true};
const d_placerTexts placerTexts = {"Loading barrier.", "Load Barrier", "Failed to load barrier.", "Placing barrier.",
                                   "Clearing barriers for foreground editor."};
}

d_foregroundEditor::d_foregroundEditor() : d_piecePlacer(foregroundLayer, texts, levelTexts, rules, placerTexts) {}
