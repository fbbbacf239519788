/*
 * Adds lines of text to m_recorded while m_recording is set, and names textures by id rather than
 * by address.
 */
#include "platform/pf_device.h"

#include "platform/pf_deviceObjects.h"

// Draw recording: what tests compare instead of pixels.

void pf_device::startRecording()
{
    // Lines from an earlier recording stay, and new ones follow them.
    m_recording = true;
}

void pf_device::stopRecording()
{
    m_recording = false;
}

void pf_device::record(const std::string& line)
{
    if (m_recording)
        m_recorded.push_back(line);
}

std::string pf_device::describeTexture(const pf_texture* texture)
{
    if (!texture)
        return "none";
    if (texture->backBuffer)
        return "back";
    return "tex" + std::to_string(texture->id);
}
