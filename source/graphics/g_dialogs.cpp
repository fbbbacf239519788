/*
 * Shows message boxes and file dialogs on behalf of one registered display. Each of them first
 * calls useOwner, so the owner follows the display registered at that moment. Open and save differ
 * in the flag they hand to fileDialog, which writes path only after a file was chosen.
 */
#include "graphics/g_dialogs.h"

#include <string>

#include "core/c_logger.h"
#include "core/c_messageBox.h"
#include "core/c_string.h"
#include "graphics/g_display.h"
#include "platform/pf_dialogs.h"
#include "platform/pf_messageBox.h"

namespace
{
// Not owned: g_display::create registers its display here, and g_display::destroy clears the
// pointer if it is still that display.
g_display* dialogDisplay = nullptr;

// Dialogs belong to the display's window once there is one.
void useOwner()
{
    pf_setDialogOwner(dialogDisplay ? dialogDisplay->getWindow() : nullptr);
}

bool fileDialog(bool save, c_string& path, const char* title, const char* filter)
{
    useOwner();
    std::string chosen;
    pf_dialogResult result = pf_fileDialog(save, title, filter, chosen);
    // A dialog that could not be shown returns false just like a cancelled one; only this Error
    // tells them apart.
    if (result == pf_dialogUnavailable)
        LOG_ERROR("Unable to show the file dialog: zenity could not be run.");
    if (result != pf_dialogChosen)
        return false;
    c_string full(chosen.c_str());
    const char* relative = makeRelativePath(full);
    // Without a relative form the full path still names the file.
    path.assign(relative ? relative : chosen.c_str());
    return true;
}
}

void g_setGlobalDialogDisplay(g_display* display)
{
    LOG_DEBUG("Setting global display for dialogs.");
    dialogDisplay = display;
}

g_display* g_getGlobalDialogDisplay()
{
    return dialogDisplay;
}

int g_messageBox(const char* caption, const char* text)
{
    useOwner();
    return c_messageBox(pf_dialogOwner(), caption, text);
}

bool g_saveDialog(c_string& path, const char* title, const char* filter)
{
    LOG_DEBUG("Displaying save file dialog.");
    return fileDialog(true, path, title, filter);
}

bool g_openDialog(c_string& path, const char* title, const char* filter)
{
    LOG_DEBUG("Displaying open file dialog.");
    return fileDialog(false, path, title, filter);
}
