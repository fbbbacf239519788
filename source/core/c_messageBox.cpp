/*
 * Shows a box with only an OK button through the platform layer, handing over the configured
 * dialog answer file before each box so that it applies to that one too.
 */
#include "core/c_messageBox.h"

#include <string>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "platform/pf_dialogs.h"
#include "platform/pf_messageBox.h"

int c_messageBox(pf_window* owner, const char* caption, const char* text)
{
    LOG_DEBUG("Displaying message box.");
    c_useDialogAnswerFileSetting();
    return pf_messageBox(owner, caption, text, pf_buttonsOk);
}

void c_useDialogAnswerFileSetting()
{
    std::string answers = getConfigString("dialogAnswerFile");
    if (!answers.empty())
        pf_setDialogAnswerFile(answers);
}
