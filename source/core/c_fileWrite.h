#pragma once

#include <string>

// Writes text to a temporary file beside path and renames it over path only
// once every byte is written and the file closed, so a crash or a full disk
// never leaves a half-written file and a failed write keeps the old one.
// For the layers that may not reach the platform themselves.
bool c_writeFileReplacing(const std::string& path, const std::string& text);
