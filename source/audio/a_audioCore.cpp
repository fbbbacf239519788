/*
 * Keeps a table of sound slots in front of one FMOD-style sound system. Setup creates the system,
 * its filters and the distance scale; createSound then fills a slot, playSound turns a slot into a
 * channel, and the channel calls act on that. Positions and distances are given in game units and
 * converted to metres on the way in. With audio switched off or no system, the calls do nothing
 * and return harmless values, so the game needs no checks of its own.
 */
#include "audio/a_audioCore.h"

#include "core/c_config.h"
#include "core/c_factory.h"
#include "core/c_logger.h"
#include "core/c_resultText.h"
#include "platform/pf_result.h"
#include "platform/pf_soundSystem.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
// The lowest version accepted; the numbers are compared as a whole, so anything higher passes.
const unsigned requiredVersion = 0x00040037;

struct audioSound
{
    char name[256];
    pf_sound* sound;
    bool inUse;
};

// Plain data, so it is in place (all slots free) before any code runs.
audioSound soundTable[numAudioSounds];

// Constant-initialised (empty) as well; shutdown gives the system back.
std::unique_ptr<pf_soundSystem> soundSystem;
const c_factoryTexts soundSystemTexts = {"Creating FMOD system.", "Failed to create FMOD system.", nullptr, nullptr};
// Indexed by filter type; the entries stay null unless "audioEffects" was on at setup.
pf_soundFilter* filters[pfFilterTypeCount] = {};
// Metres per game unit.
float distanceScale = 1.0f;
// The pause state of each channel index, as pauseAllSounds found it.
bool savedPaused[numAudioChannels];

bool audioOn()
{
    return getConfigBool("audioEnabled");
}

// The system and the switch both, for the calls that need a system.
bool systemReady()
{
    return audioOn() && soundSystem;
}

bool createFilter(int type, const char* debugText, const char* errorText)
{
    (void)debugText; // unused where Debug events are compiled out
    LOG_DEBUG(debugText);
    if (fmodFailed(soundSystem->createFilter(type, &filters[type])))
    {
        LOG_ERROR(errorText);
        return false;
    }
    return true;
}

void enableFilter(int type, bool on)
{
    // The filters exist only if "audioEffects" was on during setup, so the same setting guards
    // their use.
    if (!systemReady() || !getConfigBool("audioEffects"))
        return;
    if (on)
        soundSystem->addFilter(filters[type]);
    else
        soundSystem->removeFilter(filters[type]);
}

pf_vector3 scaled(const vector2* v)
{
    // The game is flat, so z is 0. At 50 units per metre (500, 100) becomes (10, 2, 0).
    return {v->x * distanceScale, v->y * distanceScale, 0.0f};
}
}

bool setupAudioCore(float unitsPerMeter)
{
    // Audio switched off counts as success, or the game could not start without sound.
    if (!audioOn())
        return true;

    soundSystem = c_makeOwned<pf_soundSystem>(soundSystemTexts, C_LOG_SITE);
    // From here on a failed step leaves the system in place; shutdownAudioCore releases it.
    if (!soundSystem)
        return false;

    LOG_DEBUG("Checking if FMOD version is up to date.");
    unsigned version = 0;
    if (fmodFailed(soundSystem->getVersion(&version)))
    {
        LOG_ERROR("Failed to query FMOD version.");
        return false;
    }
    if (version < requiredVersion)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "You are using an old version of FMOD %08x. This program requires %08x.",
                      version, requiredVersion);
        LOG_ERROR(text);
        return false;
    }

    LOG_DEBUG("Initializing FMOD audio system.");
    if (fmodFailed(soundSystem->init(numAudioChannels)))
    {
        LOG_ERROR("Failed to initialize the FMOD audio system.");
        return false;
    }
    // A missing output device is only a warning; the setup goes on and succeeds.
    if (!soundSystem->hasOutput())
        LOG_WARNING("No audio output device could be opened; the game runs silent.");

    LOG_DEBUG("Setting FMOD parameters for 3D playback.");
    // The factors stay at 1 because distanceScale has already turned units into metres.
    if (fmodFailed(soundSystem->set3DSettings(1.0f, 1.0f, 1.0f)))
    {
        LOG_ERROR("Failed to set 3D playback parameters for FMOD.");
        return false;
    }

    if (getConfigBool("audioEffects"))
    {
        // The chain stops at the first filter that cannot be made.
        if (!createFilter(pfFilterLowpass, "Creating lowpass DSP filter.", "Failed to create lowpass DSP filter.") ||
            !createFilter(pfFilterHighpass, "Creating highpass DSP filter.", "Failed to create highpass DSP filter.") ||
            !createFilter(pfFilterEcho, "Creating echo DSP filter.", "Failed to create echo DSP filter.") ||
            !createFilter(pfFilterFlange, "Creating flange DSP filter.", "Failed to create flange DSP filter.") ||
            !createFilter(pfFilterDistortion, "Creating distortion DSP filter.",
                          "Failed to create distortion DSP filter.") ||
            !createFilter(pfFilterChorus, "Creating chorus DSP filter.", "Failed to create chorus DSP filter.") ||
            !createFilter(pfFilterParameq, "Creating parameq DSP filter.", "Failed to create parameq DSP filter."))
            return false;
    }

    // 50 units per metre give 0.02. A zero setting gives scale 0, which puts everything at the
    // origin instead of dividing by zero.
    distanceScale = unitsPerMeter == 0.0f ? 0.0f : 1.0f / unitsPerMeter;
    // Slots are emptied without releasing their sounds, so sounds must be created after this and
    // released by a shutdown before any new setup.
    for (audioSound& slot : soundTable)
    {
        slot.name[0] = '\0';
        slot.sound = nullptr;
        slot.inUse = false;
    }
    for (bool& paused : savedPaused)
        paused = true;
    return true;
}

void updateAudioCore()
{
    if (!systemReady())
        return;
    soundSystem->update();
}

void shutdownAudioCore()
{
    if (!audioOn())
        return;
    // Slots are marked free and the system pointer cleared as they go, so a
    // second shutdown finds nothing left to release.
    for (audioSound& slot : soundTable)
    {
        // Sounds go back while the system is still open; after the reset below there is nothing to
        // release them through.
        if (slot.inUse && soundSystem)
            soundSystem->releaseSound(slot.sound);
        slot.inUse = false;
        slot.sound = nullptr;
    }
    if (!soundSystem)
        return;
    LOG_DEBUG("Closing the FMOD system.");
    soundSystem->close();
    LOG_DEBUG("Releasing the FMOD system.");
    soundSystem.reset();
    // The filters were made by the system just released, so no pointer to them may remain.
    for (pf_soundFilter*& filter : filters)
        filter = nullptr;
}

int createSound(const char* file, bool stream, bool nonPositioned, float minDistance, float maxDistance)
{
    // A valid-looking index, so a caller that tests for -1 does not take silence for a failed
    // load.
    if (!audioOn())
        return 1;
    bool positioned = !nonPositioned && getConfigBool("positionedSounds");

    int slot = -1;
    // The loop ends at the first free slot, so released slots are reused from the lowest up.
    for (int i = 0; i < numAudioSounds && slot < 0; ++i)
    {
        if (!soundTable[i].inUse)
            slot = i;
    }
    if (slot < 0)
    {
        LOG_ERROR("Failed to locate unused audio sound.");
        return -1;
    }

    LOG_DEBUG("Creating FMOD sound.");
    pf_sound* sound = nullptr;
    // Without a system the result is an error code, which takes the same failure path as a file
    // that does not load.
    int result = soundSystem ? soundSystem->createSound(file ? file : "", stream, positioned, &sound)
                             : static_cast<int>(pf_audioUninitialized);
    if (fmodFailed(result))
    {
        LOG_ERROR("Failed to create FMOD sound.");
        return -1;
    }
    if (positioned)
    {
        LOG_DEBUG("Setting min/max sound properties.");
        // A failure here does not undo the load; the sound is still stored and can be played.
        fmodFailed(soundSystem->set3DMinMaxDistance(sound, minDistance * distanceScale, maxDistance * distanceScale));
    }

    // The slot is claimed only once the sound exists, so a failed load uses none up.
    audioSound& entry = soundTable[slot];
    std::strncpy(entry.name, file ? file : "", sizeof(entry.name) - 1);
    // strncpy writes no terminator when the name fills the space it is given; names are cut to 255
    // characters.
    entry.name[sizeof(entry.name) - 1] = '\0';
    entry.sound = sound;
    entry.inUse = true;
    return slot;
}

void releaseSound(int slot)
{
    // Ignores -1 from a failed load and a slot already released, so releasing twice does no harm.
    if (!audioOn() || slot < 0 || slot >= numAudioSounds || !soundTable[slot].inUse)
        return;
    soundTable[slot].inUse = false;
    if (soundSystem)
        fmodFailed(soundSystem->releaseSound(soundTable[slot].sound));
    soundTable[slot].sound = nullptr;
}

audioChannel playSound(int slot, int loopCount, int kind, bool paused)
{
    (void)kind;
    // A slot that is not in use (a failed load's -1, a released slot) has no
    // sound to play: no channel.
    if (!systemReady() || slot < 0 || slot >= numAudioSounds || !soundTable[slot].inUse)
        return 0;
    pf_channel channel = 0;
    if (fmodFailed(soundSystem->playSound(soundTable[slot].sound, paused, &channel)))
        return 0;
    // The loop count can only be set on a channel that already exists. Starting paused lets the
    // caller set volume and position before unpauseChannel makes it heard.
    fmodFailed(soundSystem->setLoopCount(channel, loopCount));
    return channel;
}

void unpauseChannel(audioChannel channel)
{
    if (systemReady())
        soundSystem->setPaused(channel, false);
}

void stopChannel(audioChannel channel)
{
    if (systemReady())
        soundSystem->stop(channel);
}

void setChannelVolume(audioChannel channel, float volume)
{
    if (systemReady())
        soundSystem->setVolume(channel, volume);
}

void setChannelPosition(audioChannel channel, const vector2* position, const vector2* velocity)
{
    if (!systemReady())
        return;
    fmodFailed(soundSystem->set3DAttributes(channel, scaled(position), scaled(velocity)));
}

bool isChannelPlaying(audioChannel channel)
{
    // Stays false without a system, so a caller waiting for a sound to end does not wait for ever.
    bool playing = false;
    if (systemReady())
        soundSystem->isPlaying(channel, &playing);
    return playing;
}

void setAudioListener(const vector2* position, const vector2* velocity, const vector2* up)
{
    if (!systemReady())
        return;
    // The listener always faces along z, and up has no z part, so the two are at right angles
    // whatever way up turns in the plane. Up is a direction and is not scaled.
    pf_vector3 forward = {0.0f, 0.0f, 1.0f};
    pf_vector3 upward = {up->x, up->y, 0.0f};
    fmodFailed(soundSystem->set3DListenerAttributes(scaled(position), scaled(velocity), forward, upward));
}

void pauseAllSounds()
{
    if (!systemReady())
        return;
    for (int i = 0; i < numAudioChannels; ++i)
    {
        pf_channel channel = 0;
        soundSystem->getChannel(i, &channel);
        // The state is saved before pausing, so a sound that was already paused stays so after the
        // resume. A second call without a resume between would save every channel as paused;
        // c_application::pause prevents that.
        soundSystem->getPaused(channel, &savedPaused[i]);
        soundSystem->setPaused(channel, true);
    }
}

void resumeAllSounds()
{
    if (!systemReady())
        return;
    for (int i = 0; i < numAudioChannels; ++i)
    {
        pf_channel channel = 0;
        soundSystem->getChannel(i, &channel);
        // Needs an earlier pauseAllSounds: until one has run, the saved states are all true and
        // this would pause every channel.
        soundSystem->setPaused(channel, savedPaused[i]);
    }
}

void stopAllSounds()
{
    if (!systemReady())
        return;
    for (int i = 0; i < numAudioChannels; ++i)
    {
        pf_channel channel = 0;
        soundSystem->getChannel(i, &channel);
        // Only the channels stop; the sounds stay loaded in their slots and can be played again.
        soundSystem->stop(channel);
    }
}

void adjustAllChannelVolumes(float delta)
{
    if (!systemReady())
        return;
    for (int i = 0; i < numAudioChannels; ++i)
    {
        pf_channel channel = 0;
        float volume = 0.0f;
        soundSystem->getChannel(i, &channel);
        if (soundSystem->getVolume(channel, &volume) != pf_audioOk)
            volume = 0.0f;
        volume += delta;
        // Clamping loses the excess: 0.9 raised by 0.3 gives 1.0, and lowering it by 0.3 again
        // gives 0.7.
        volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
        soundSystem->setVolume(channel, volume);
    }
}

void enableLowpassFilter(bool on)
{
    enableFilter(pfFilterLowpass, on);
}

void enableHighpassFilter(bool on)
{
    enableFilter(pfFilterHighpass, on);
}

void enableEchoFilter(bool on)
{
    enableFilter(pfFilterEcho, on);
}

void enableFlangeFilter(bool on)
{
    enableFilter(pfFilterFlange, on);
}

void enableDistortionFilter(bool on)
{
    enableFilter(pfFilterDistortion, on);
}

void enableChorusFilter(bool on)
{
    enableFilter(pfFilterChorus, on);
}

void enableParameqFilter(bool on)
{
    enableFilter(pfFilterParameq, on);
}

pf_soundSystem* getAudioSoundSystem()
{
    // Still owned here; the pointer is dead once shutdownAudioCore has run.
    return soundSystem.get();
}
