#pragma once

#include <cstdint>

namespace determinism
{
// The state hash of the scripted scene. It changes only when the physics
// changes on purpose: then check the new behaviour and update it here.
const uint64_t expectedHash = 0x518f76111c48d6cfull;
}
