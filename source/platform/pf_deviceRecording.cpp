/*
 * Hands draw lines to the installed test seams and names textures for them; without seams that
 * record, a line is dropped.
 */
#include "platform/pf_deviceRecording.h"

#include "platform/pf_device.h"
#include "platform/pf_deviceObjects.h"
#include "platform/pf_testSeams.h"

bool pf_recordingDraws()
{
    pf_testSeams* seams = pf_installedTestSeams();
    // Rules out null seams, so pf_recordDraw can use the pointer unchecked.
    return seams && seams->recordsDraws();
}

void pf_recordDraw(const std::string& line)
{
    if (pf_recordingDraws())
        pf_installedTestSeams()->recordDraw(line);
}

std::string pf_device::describeTexture(const pf_texture* texture)
{
    if (!texture)
        return "none";
    if (texture->backBuffer)
        return "back";
    return "tex" + std::to_string(texture->id);
}
