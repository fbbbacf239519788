#pragma once

#include <string>

// Replaces a file with text through a checked temporary file beside it, for
// the layers that may not reach the platform: false leaves the old file.
bool c_writeFileReplacing(const std::string& path, const std::string& text);
