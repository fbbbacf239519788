#pragma once

#include <functional>
#include <istream>

// Opens a barrier or object file and runs its reader on it. A reader ends the
// load by throwing its message; that message becomes one Error event and the
// result is false. A file that will not open gives "Failed to open file.".
bool l_readContentFile(const char* file, const std::function<void(std::istream&)>& read);
