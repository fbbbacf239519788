/*
 * Gives the shared barrier layer the foreground's own log texts; all other behaviour comes from
 * the base class.
 */
#include "level/l_foreground.h"

namespace
{
const l_barrierLayerTexts foregroundTexts = {
    "Destroying foreground layer in deconstructor.", "Creating barrier mesh for foreground layer.",
    "Allocating memory for new level foreground barrier.", "Creating new level foreground barrier."};
}

l_foreground::l_foreground() : l_barrierLayer(foregroundTexts) {}
