/*
 * Sorts platform result codes into success and failure and logs their texts on the way. Graphics
 * and input codes fail when negative, while an audio code fails when it is anything but
 * pf_audioOk.
 */
#include <cstdio>

#include "core/c_logger.h"
#include "core/c_resultText.h"
#include "platform/pf_result.h"

// The platform layer's result codes as log events; see pf_result.h.

bool d3dFailed(long result)
{
    const char* text = pf_graphicsResultText(result);
    if (result < 0)
    {
        logger.log(c_logger::levelError, __FILE__, "d3dFailed", __LINE__,
                   text ? text : "Undocumented Direct3D Error");
        return true;
    }
    // The one graphics success code that is logged; it still counts as success.
    if (result == pf_gfxNoAutogen)
        logger.log(c_logger::levelWarning, __FILE__, "d3dFailed", __LINE__, text);
    return false;
}

bool diFailed(long result)
{
    const char* text = pf_inputResultText(result);
    if (result < 0)
    {
        logger.log(c_logger::levelError, __FILE__, "diFailed", __LINE__,
                   text ? text : "Undocumented DirectInput Error");
        return true;
    }
    // An input code that is not negative but has a text is a warning, not a failure.
    if (text)
        logger.log(c_logger::levelWarning, __FILE__, "diFailed", __LINE__, text);
    return false;
}

bool fmodFailed(int result)
{
    if (result == pf_audioOk)
        return false;
    const char* text = pf_audioResultText(result);
    char message[512];
    // A longer text is cut to fit the buffer, terminator included.
    std::snprintf(message, sizeof message, "FMOD Error: (%d) %s", result, text ? text : "Unknown error.");
    logger.log(c_logger::levelError, __FILE__, "fmodFailed", __LINE__, message);
    return true;
}
