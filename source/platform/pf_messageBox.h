#pragma once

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

// A message box the caller waits on. It runs as a program of its own, so it
// is not tied to the window of `owner`, which only tells the tests' seams
// whether the box had one (null: no owner). When a test's seams answer it
// (pf_testSeams.h), no box appears.
int pf_messageBox(pf_window* owner, const char* caption, const char* text, pf_messageBoxButtons buttons);
