#pragma once

// Files the tests write and read back. Every test case has a data folder of
// its own (XDG_DATA_HOME), so names there never meet another test's.

#include <string>

// The path of name in the test's data folder.
std::string tempPath(const std::string& name);
// Writes text to name in the test's data folder; its path.
std::string writeTempFile(const std::string& name, const std::string& text);
// The whole file; empty when it cannot be read.
std::string readTextFile(const std::string& path);
