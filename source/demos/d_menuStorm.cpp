/*
 * Plays the menu's storm sounds and works out how bright its lightning is. load() fills the slots
 * that the start and play methods use, and release() empties them. Thunder and lightning each keep
 * a last time and a random delay, so startThunderTimer() and startLightning() belong before their
 * update methods, which compare the caller's clock with those values. The two timers are
 * independent: a flash brings no thunder with it.
 */
#include "demos/d_menuStorm.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_random.h"

namespace
{
// The random gap between two thunders and between two flashes, ms.
const int stormGapMin = 1000;
const int stormGapMax = 11000;

bool loadSound([[maybe_unused]] const char* debugText, const char* key, const char* errorText, int& slot)
{
    LOG_DEBUG(debugText);
    slot = createSound(getConfigString(key).c_str(), false, true, 1.0f, 10000.0f);
    if (slot < 0)
    {
        LOG_ERROR(errorText);
        return false;
    }
    return true;
}
}

// Channels start as the audio core's "no channel" (0) rather than -1, so a
// stale value can never name a live channel.
d_menuStorm::d_menuStorm()
    : m_windSound(-1), m_thunderRumbleSound(-1), m_thunderSound(-1), m_windySound(-1), m_rainLoopSound(-1),
      m_thunderSounds{-1, -1, -1}, m_windChannel(0), m_thunderRumbleChannel(0), m_thunderChannel(0),
      m_windyChannel(0), m_rainLoopChannel(0), m_randomThunderChannel(0), m_lastThunderTime(0), m_thunderDelay(0),
      m_nextThunderChoice(0), m_lastFlashTime(0), m_flashDelay(0), m_flashAlpha(0.0f)
{
}

bool d_menuStorm::load()
{
    const struct
    {
        const char* debugText;
        const char* key;
        const char* errorText;
        int* slot;
    } sounds[] = {
        {"Loading wind sound for main menu.", "sound_wind", "Failed to load wind sound.", &m_windSound},
        {"Loading thunder rumble sound for main menu.", "sound_thunderrumble", "Failed to load thunderrumble sound.",
         &m_thunderRumbleSound},
        {"Loading thunder sound for main menu.", "sound_thunder", "Failed to load thunder sound.", &m_thunderSound},
        {"Loading windy sound for main menu.", "sound_windy", "Failed to load windy sound.", &m_windySound},
        {"Loading rainloop sound for main menu.", "sound_rainloop", "Failed to load rainloop sound.",
         &m_rainLoopSound},
        // The three thunders are one sound loaded three times.
        {"Loading thunder 1 sound for main menu.", "sound_thunder_1", "Failed to load thunder 1 sound.",
         &m_thunderSounds[0]},
        {"Loading thunder 2 sound for main menu.", "sound_thunder_1", "Failed to load thunder 2 sound.",
         &m_thunderSounds[1]},
        {"Loading thunder 3 sound for main menu.", "sound_thunder_1", "Failed to load thunder 3 sound.",
         &m_thunderSounds[2]},
    };
    // Stops at the first failure; the slots after it keep their -1, by which release() knows to
    // pass over them.
    for (const auto& s : sounds)
        if (!loadSound(s.debugText, s.key, s.errorText, *s.slot))
            return false;
    return true;
}

void d_menuStorm::startLoops()
{
    m_windChannel = playSound(m_windSound, -1, 0, false);
    // Started paused, so that the lower volume is set before the rain is heard; the wind needs no
    // volume change and starts at once.
    m_rainLoopChannel = playSound(m_rainLoopSound, -1, 0, true);
    setChannelVolume(m_rainLoopChannel, 0.3f);
    unpauseChannel(m_rainLoopChannel);
}

void d_menuStorm::startWindyLoop()
{
    m_windyChannel = playSound(m_windySound, -1, 0, true);
    setChannelVolume(m_windyChannel, 0.75f);
    unpauseChannel(m_windyChannel);
}

void d_menuStorm::playRumble()
{
    m_thunderRumbleChannel = playSound(m_thunderRumbleSound, 0, 0, false);
}

void d_menuStorm::playThunder()
{
    m_thunderChannel = playSound(m_thunderSound, 0, 0, false);
}

void d_menuStorm::startThunderTimer(unsigned now)
{
    m_lastThunderTime = now;
    m_thunderDelay = randomInt(stormGapMin, stormGapMax);
    // The next thunder is picked ahead of time, while the one played now has a draw of its own, so
    // both may be the same sound.
    m_nextThunderChoice = randomInt(1, 3);
    playRandomThunder(randomInt(1, 3));
}

void d_menuStorm::updateThunder(unsigned now)
{
    // Unsigned subtraction stays right when the clock wraps: from 4294967000 to 500 gives 796 ms.
    if (now - m_lastThunderTime <= static_cast<unsigned>(m_thunderDelay))
        return;
    playRandomThunder(m_nextThunderChoice);
    // Counted from this frame and not from when the thunder was due, so a long gap between calls
    // brings one thunder, not a burst.
    m_lastThunderTime = now;
    m_thunderDelay = randomInt(stormGapMin, stormGapMax);
    m_nextThunderChoice = randomInt(1, 3);
}

void d_menuStorm::playRandomThunder(int choice)
{
    // Choices 1 to 3 map to slots 0 to 2. The constructor's choice 0 plays nothing, so an
    // updateThunder() before startThunderTimer() makes no sound the first time but does set up the
    // next interval.
    if (choice >= 1 && choice <= 3)
        m_randomThunderChannel = playSound(m_thunderSounds[choice - 1], 0, 0, false);
}

void d_menuStorm::startLightning(unsigned now)
{
    m_lastFlashTime = now;
    m_flashDelay = randomInt(stormGapMin, stormGapMax);
}

void d_menuStorm::updateLightning(unsigned now, float frameTime)
{
    // Fading comes before the test for a new flash, so a flash keeps its full 1.0 in the frame it
    // starts. It is gone after 0.2 seconds of frame time.
    m_flashAlpha -= 5.0f * frameTime;
    if (m_flashAlpha < 0.0f)
        m_flashAlpha = 0.0f;
    if (now - m_lastFlashTime > static_cast<unsigned>(m_flashDelay))
    {
        m_lastFlashTime = now;
        m_flashAlpha = 1.0f;
        m_flashDelay = randomInt(stormGapMin, stormGapMax);
    }
}

void d_menuStorm::release()
{
    int* slots[] = {&m_thunderSounds[2], &m_thunderSounds[1], &m_thunderSounds[0], &m_rainLoopSound,
                    &m_windySound,       &m_thunderSound,      &m_thunderRumbleSound, &m_windSound};
    for (int* slot : slots)
    {
        // The -1 written below makes a second release() harmless, as no sound is freed twice.
        if (*slot != -1)
            releaseSound(*slot);
        *slot = -1;
    }
    m_windChannel = m_thunderRumbleChannel = m_thunderChannel = m_windyChannel = m_rainLoopChannel = 0;
    m_randomThunderChannel = 0;
}
