/*
 * Logs the request, then shows a platform box with an OK button and returns that call's result.
 */
#include "core/c_messageBox.h"

#include "core/c_logger.h"
#include "platform/pf_messageBox.h"

int c_messageBox(pf_window* owner, const char* caption, const char* text)
{
    LOG_DEBUG("Displaying message box.");
    return pf_messageBox(owner, caption, text, pf_buttonsOk);
}
