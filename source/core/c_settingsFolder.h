#pragma once

#include <string>

// The folder of the user's settings files (defaults.cfg, custom.cfg): the
// per-user folder, or base/config/ when that folder cannot be used. The
// first time the fallback is taken, a Warning and a line on standard error
// name both folders, so the user knows where the settings went. Ends with '/'.
std::string c_settingsFolder();
