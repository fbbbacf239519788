#pragma once

#include <functional>
#include <istream>

class g_renderSystem;
class g_surface;
class p_tokenReader;

// Opens a content file (barrier, object, projectile, weapon, powerup) and
// runs its reader on it. A reader ends the load by throwing its message; that
// message becomes one Error event and the result is false. A file that will
// not open gives openFailure.
bool l_readContentFile(const char* file, const std::function<void(std::istream&)>& read,
                       const char* openFailure = "Failed to open file.");

// The picture both files open with: "width", "height", "surfaceMap" and
// "normalMap" with their values. Each surface is stored as soon as it loads
// (the normal map only while "normalMaps" is true), so the owner's destroy
// gives back what a later failure leaves; throws the step's message.
void l_readPicture(p_tokenReader& reader, g_renderSystem* renderSystem, const char* badNumber, float& width,
                   float& height, g_surface*& surfaceMap, g_surface*& normalMap);
