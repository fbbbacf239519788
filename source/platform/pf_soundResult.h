#pragma once

// Results of the sound layer's calls. 0 is success; every other value has a
// text, which `fmodFailed` logs as "FMOD Error: (%d) %s".
enum pf_soundResult
{
    pfSoundOk = 0,
    pfSoundErrorNotCreated,
    pfSoundErrorNoLoopback,
    pfSoundErrorDevice,
    pfSoundErrorContext,
    pfSoundErrorChannels,
    pfSoundErrorOutput,
    pfSoundErrorInvalidParameter,
    pfSoundErrorFileNotFound,
    pfSoundErrorFileFormat,
    pfSoundErrorFileRead,
    pfSoundErrorBuffer,
    pfSoundErrorNoFreeChannel,
    pfSoundErrorInvalidHandle,
    pfSoundErrorCount
};

// The text of a result; unknown values give "Unknown error.".
inline const char* pfSoundResultText(int result)
{
    static const char* const texts[pfSoundErrorCount] = {
        "No errors.",
        "The sound system has not been initialised.",
        "OpenAL Soft's loopback device (ALC_SOFT_loopback) is not available.",
        "The OpenAL loopback device could not be opened.",
        "The OpenAL context could not be created.",
        "The sound channels could not be created.",
        "No audio output device could be opened.",
        "An invalid parameter was passed.",
        "The sound file could not be opened.",
        "The sound file's format is not supported.",
        "The sound file could not be decoded.",
        "A sound buffer could not be created.",
        "Every sound channel is in use.",
        "The channel handle is stale or invalid.",
    };
    if (result < 0 || result >= pfSoundErrorCount)
        return "Unknown error.";
    return texts[result];
}
