/*
 * Supplies the words, rules and layer that turn the general piece placer into the tool for loose
 * objects. The constructor passes them down, and the loading, carrying and clearing run in
 * d_piecePlacer.
 */
#include "demos/d_objectPlacer.h"

namespace
{
const d_toolTexts texts = {"Object Placer", "effect_objectPlacer", "Creating object placer effect.",
                           "Creating the default font for object placer", "Destroying default font for object placer.",
                           "Freeing custom effect for object placer.", 600, 445,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Exit", "Arrow Keys = Scroll",
                            "Middle Click = Create Object", "Right Click = Place Object",
                            "Delete = Clear All Objects"}};
const d_levelToolTexts levelTexts = {"Creating physics scene for object placer.", "Creating level for object placer.",
                                     "Destroying level for object placer.", "Failed to load level for object placer."};
// Its view stays clamped to the level, it leaves the main light as the level
// made it and it has no held scrolling.
const d_levelToolRules rules = {false, false, false, false, false, false, false, false, true};
// d_piecePlacer keeps a reference to this struct, not a copy, so it must outlive the tool; at
// namespace scope it does.
const d_placerTexts placerTexts = {"Loading object.", "Load Object", "Failed to load object.", "Placing object.",
                                   "Clearing objects for object placer."};
}

// objectLayer also makes the base convert the pointer through the camera when it carries a piece.
d_objectPlacer::d_objectPlacer() : d_piecePlacer(objectLayer, texts, levelTexts, rules, placerTexts) {}
