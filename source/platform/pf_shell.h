#pragma once

#include <string>
#include <vector>

// Starting other programs. Each runs from an argument vector, never through a
// shell, so no text can change what is run.

// Opens a document in the desktop's program for it (xdg-open), waiting a few
// seconds at most. False when no program could be found to open it.
bool pf_openDocument(const std::string& path);

// Starts the profiling program "calibrix" from the folder of the running
// executable; does not wait. False when it could not be started.
bool pf_startProfiler();

// Runs a program to its end and collects what it writes to its standard
// output. `program` is an absolute path or the name of a system tool.
// False when it could not be run; otherwise its exit status is stored.
bool pf_runProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& output,
                   int& exitStatus);
