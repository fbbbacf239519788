#pragma once

#include <string>

// Folders and files of the game and of the user.

// The game's per-user folder, "$XDG_DATA_HOME/ostvallenmir/" (else
// "~/.local/share/ostvallenmir/"), created when missing; ends with '/'.
// Empty when no such folder can be named or made.
std::string pf_userFolder();
// Where that folder is, whether or not it exists or can be made; empty when
// it cannot be named (neither variable holds an absolute path).
std::string pf_userFolderPath();

// Creates one folder; an existing folder counts as success.
bool pf_createFolder(const std::string& path);
// Creates every missing folder along path.
bool pf_createFolders(const std::string& path);

// Copies a file unless the target already exists; false when nothing was copied.
bool pf_copyFileNoOverwrite(const std::string& source, const std::string& target);

// The working directory ("" when it cannot be read).
std::string pf_currentDirectory();

// The folder holding the running program, ending with '/' ("" when unknown).
std::string pf_executableFolder();

bool pf_fileExists(const std::string& path);

// Makes the game's folder, the one holding base/, the working directory:
// the current folder when it holds base/, else the program's own folder or
// its parent (a build folder sits beside base/). False when none holds it.
bool pf_enterGameFolder();

// Writes text to a temporary file beside path, then renames it over path, so
// a crash or a full disk never leaves a half-written file. The temporary
// files of earlier writes of path whose process has died are removed first.
bool pf_writeFileReplacing(const std::string& path, const std::string& text);
