/*
 * Hands the path and text to the platform layer's file replacement unchanged.
 */
#include "core/c_fileWrite.h"

#include "platform/pf_folders.h"

bool c_writeFileReplacing(const std::string& path, const std::string& text) { return pf_writeFileReplacing(path, text); }
