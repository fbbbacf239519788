#pragma once

#include <string>
#include <vector>

class pf_window;

enum pf_messageBoxButtons
{
    pf_buttonsOk,
    pf_buttonsYesNo
};

// What a message box returns.
enum pf_messageBoxResult
{
    pf_resultFailed = 0,
    pf_resultOk = 1,
    pf_resultYes = 6,
    pf_resultNo = 7
};

// A modal message box owned by `owner` (null: no owner). When an answer file
// is in use (pf_dialogs.h), the answer is taken from it and no box appears.
int pf_messageBox(pf_window* owner, const char* caption, const char* text, pf_messageBoxButtons buttons);

// Tests record message boxes instead of showing them; each recorded box
// answers `answer` (pf_resultOk for OK boxes).
struct pf_shownMessageBox
{
    bool owned;
    std::string caption;
    std::string text;
    pf_messageBoxButtons buttons;
};
void pf_recordMessageBoxes(int answer);
void pf_stopRecordingMessageBoxes();
const std::vector<pf_shownMessageBox>& pf_recordedMessageBoxes();
