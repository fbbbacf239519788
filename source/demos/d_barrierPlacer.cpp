/*
 * Sets up the shared piece-placing tool for the barrier layer: the class adds no behaviour of its
 * own and only hands its texts and rules to the base constructor.
 */
#include "demos/d_barrierPlacer.h"

namespace
{
const d_toolTexts texts = {"Barrier Placer", "effect_barrierPlacer", "Creating barrier placer effect.",
                           "Creating the default font for barrier placer", "Destroying default font for barrier placer.",
                           "Freeing custom effect for barrier placer.", 600, 445,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Exit", "Arrow Keys = Scroll",
                            "Middle Click = Create Barrier", "Right Click = Place Barrier",
                            "Delete = Clear All Barriers"}};
const d_levelToolTexts levelTexts = {"Creating physics scene for barrier placer.", "Creating level for barrier placer.",
                                     "Destroying level for barrier placer.", "Failed to load level for barrier placer."};
// These flags are matched to the members of d_levelToolRules by position, so inserting or
// reordering members there changes their meaning here, and the compiler may not object.
const d_levelToolRules rules = {false, true, true, false, false, false, true, false, true};
const d_placerTexts placerTexts = {"Loading barrier.", "Load Barrier", "Failed to load barrier.", "Placing barrier.",
                                   "Clearing barriers for barrier placer."};
}

d_barrierPlacer::d_barrierPlacer() : d_piecePlacer(barrierLayer, texts, levelTexts, rules, placerTexts) {}
