#pragma once

#include <string>

class pf_window;

// The window that owns every dialog and message box (null: none).
void pf_setDialogOwner(pf_window* owner);
pf_window* pf_dialogOwner();

// Open and save dialogs (zenity). `filter` is a list of description and
// pattern pairs, each ended by a NUL, the list by a second NUL; patterns are
// separated by ';' and "*.*" means every file. On pf_dialogChosen, `chosen`
// holds the absolute path of the file picked.
enum pf_dialogResult
{
    pf_dialogChosen,
    pf_dialogCancelled,
    pf_dialogUnavailable // zenity could not be run
};
pf_dialogResult pf_fileDialog(bool save, const char* title, const char* filter, std::string& chosen);

// The answer file stands in for the person at the screen (tests): each
// dialog or message box takes the next line of it, in order. A dialog's line
// is the path chosen, or "cancel"; a message box's line is "ok", "yes" or
// "no". The file is named by pf_setDialogAnswerFile or, when that was not
// called, by the environment variable OSTV_DIALOG_ANSWERS.
void pf_setDialogAnswerFile(const std::string& path);
// True when an answer file is in use; `answer` then holds its next line
// ("" once the lines run out).
bool pf_nextDialogAnswer(std::string& answer);
