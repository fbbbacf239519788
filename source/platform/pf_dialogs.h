#pragma once

#include <string>

class pf_window;

// The window that owns every dialog and message box (null: none).
void pf_setDialogOwner(pf_window* owner);
pf_window* pf_dialogOwner();

// Open and save dialogs (zenity). `filter` is a list of description and
// pattern pairs, each ended by a NUL, the list by a second NUL; patterns are
// separated by ';' and "*.*" means every file. On pf_dialogChosen, `chosen`
// holds the absolute path of the file picked. A test's seams may answer in
// place of zenity (pf_testSeams.h).
enum pf_dialogResult
{
    pf_dialogChosen,
    pf_dialogCancelled,
    pf_dialogUnavailable // zenity could not be run
};
pf_dialogResult pf_fileDialog(bool save, const char* title, const char* filter, std::string& chosen);
