#pragma once

#include "audio/a_audioCore.h"

// The storm behind every screen of the main menu: looping wind and rain, a
// windy loop once the title is up, single thunders, thunder at random
// intervals on the main screen and lightning flashes on their own timer.
class d_menuStorm
{
public:
    d_menuStorm();

    // Loads the eight sounds in order, each after its Debug event; false
    // after the Error of the first that fails (what was loaded stays for
    // release).
    bool load();
    // The wind and the rain loop, which run as long as the menu does.
    void startLoops();
    void startWindyLoop();
    void playRumble();
    void playThunder();
    // Plays one random thunder at once and starts the random interval.
    void startThunderTimer(unsigned now);
    // A random thunder once the interval since the last one has passed.
    void updateThunder(unsigned now);
    // The first flash comes a random interval after now.
    void startLightning(unsigned now);
    // The flash fades at 5 per second of frame time; a new one comes once
    // the interval since the last has passed.
    void updateLightning(unsigned now, float frameTime);
    float flashAlpha() const { return m_flashAlpha; }
    // Frees every loaded sound, last loaded first (their channels were
    // stopped by the demo switch).
    void release();

private:
    void playRandomThunder(int choice);

    int m_windSound;
    int m_thunderRumbleSound;
    int m_thunderSound;
    int m_windySound;
    int m_rainLoopSound;
    int m_thunderSounds[3];
    audioChannel m_windChannel;
    audioChannel m_thunderRumbleChannel;
    audioChannel m_thunderChannel;
    audioChannel m_windyChannel;
    audioChannel m_rainLoopChannel;
    audioChannel m_randomThunderChannel;
    unsigned m_lastThunderTime;
    int m_thunderDelay;
    int m_nextThunderChoice;
    unsigned m_lastFlashTime;
    int m_flashDelay;
    float m_flashAlpha;
};
