#pragma once

#include "maths/vector2.h"

#include <cstdint>

class pf_soundSystem;

// The game's sound: one sound system with 256 channels, 64 sound slots
// addressed by index, a 3-D listener and seven switchable output filters.
// "audioEnabled" gates everything, "audioEffects" the filters and
// "positionedSounds" the 3-D sounds.

// A playing sound; 0 is "no channel".
typedef uint32_t audioChannel;

const int numAudioSounds = 64;
const int numAudioChannels = 256;

bool setupAudioCore(float unitsPerMeter);
void updateAudioCore();
void shutdownAudioCore();

// The slot (0-63) of a new looping sound, -1 on failure.
int createSound(const char* file, bool stream, bool nonPositioned, float minDistance, float maxDistance);
void releaseSound(int slot);
// loopCount -1 repeats for ever, 0 plays once; kind has no effect.
audioChannel playSound(int slot, int loopCount, int kind, bool paused);

void unpauseChannel(audioChannel channel);
void stopChannel(audioChannel channel);
void setChannelVolume(audioChannel channel, float volume);
void setChannelPosition(audioChannel channel, const vector2* position, const vector2* velocity);
// True while the channel's sound is playing or paused.
bool isChannelPlaying(audioChannel channel);

void setAudioListener(const vector2* position, const vector2* velocity, const vector2* up);

void pauseAllSounds();
void resumeAllSounds();
void stopAllSounds();
void adjustAllChannelVolumes(float delta);

void enableLowpassFilter(bool on);
void enableHighpassFilter(bool on);
void enableEchoFilter(bool on);
void enableFlangeFilter(bool on);
void enableDistortionFilter(bool on);
void enableChorusFilter(bool on);
void enableParameqFilter(bool on);

// The sound system behind the core, null when none was created; tests render
// and measure its mix.
pf_soundSystem* getAudioSoundSystem();
