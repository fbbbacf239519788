/*
 * Turns the pixel shader version reported by the graphics probe into configuration settings. A
 * failed probe or a version below 1.1 ends the check with false. Otherwise high_shader_ver is
 * stored from the version, forceShader11 may then lower it, and a false value clears the effect
 * switches. That order matters because the last step reads the stored setting, not the version.
 */
#include "core/c_hardwareCheck.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_messageBox.h"
#include "core/c_resultText.h"
#include "platform/pf_shaderProbe.h"

bool checkHardware()
{
    LOG_DEBUG("Calculating highest allowed shader version.");
    pf_shaderProbe probe;
    if (!probe.create())
    {
        LOG_ERROR("Failed to create Direct3D 9 interface.");
        return false;
    }
    unsigned version = 0;
    if (d3dFailed(probe.pixelShaderVersion(version)))
    {
        LOG_ERROR("Failed to query d3d device capabilities.");
        return false;
    }
    LOG_DEBUG("Checking to see if the hardware supports the game.");
    // The high byte holds the major number and the low byte the minor: 0x101 is 1.1, 0x200 is 2.0.
    // Version 1.4 (0x104) passes this test, gets the warning below and runs with reduced effects.
    if (version < 0x101)
    {
        const char* text = "Your hardware does not support pixel shader version 1.1 which is required to run this "
                           "game. The game will now exit. Sorry.";
        LOG_ERROR(text);
        c_messageBox(nullptr, "Sorry", text);
        return false;
    }
    if (version < 0x200)
    {
        const char* text = "Your hardware does not support pixel shader version 2.0. The game will still run but "
                           "you will lack graphical features.";
        LOG_WARNING(text);
        c_messageBox(nullptr, "Warning", text);
        setConfigBool("high_shader_ver", false);
    }
    else
        setConfigBool("high_shader_ver", true);
    probe.release();

    // Can only lower the setting: a card below 2.0 has stored false by now and gets no second
    // warning.
    if (getConfigBool("forceShader11") && getConfigBool("high_shader_ver"))
    {
        setConfigBool("high_shader_ver", false);
        LOG_WARNING("Forcing shader version to 1.1 according to configuration settings.");
    }
    if (!getConfigBool("high_shader_ver"))
    {
        const char* switches[] = {"lighting",   "normalMaps", "backShadows", "bloomFilter", "motionBlur",
                                  "waterReflections", "distortions", "_shadows", "_bloomFilter", "_motionBlur",
                                  "_reflections", "_distortions"};
        for (const char* key : switches)
            setConfigBool(key, false);
        setConfigInt("_lightingQuality", 0);
    }
    return true;
}
