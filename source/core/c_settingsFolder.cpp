/*
 * Asks the platform for the per-user folder on each call and falls back to a relative folder when
 * the answer is empty. The fallback is reported once per run, to the log and to standard error.
 */
#include "core/c_settingsFolder.h"

#include <cstdio>

#include "core/c_logger.h"
#include "platform/pf_folders.h"

namespace
{
const char* const fallbackFolder = "base/config/";

void warnOfTheFallback()
{
    // A function-local static outlives the call, so later calls return before building the text
    // again.
    static bool warned = false;
    if (warned)
        return;
    warned = true;
    // An empty path here means no folder could even be named, which selects the first wording;
    // otherwise the path is quoted in the second.
    std::string wanted = pf_userFolderPath();
    std::string fallback = pf_currentDirectory() + "/" + fallbackFolder;
    std::string text = wanted.empty()
                           ? "No per-user folder can be named (neither XDG_DATA_HOME nor HOME is set)"
                           : "The per-user folder " + wanted + " cannot be used (it is not a folder or cannot be made)";
    text += "; the settings are kept in " + fallback + " instead.";
    LOG_WARNING(text);
    std::fprintf(stderr, "Ostvallenmir: %s\n", text.c_str());
}
}

std::string c_settingsFolder()
{
    std::string folder = pf_userFolder();
    if (!folder.empty())
        return folder;
    warnOfTheFallback();
    return fallbackFolder;
}
