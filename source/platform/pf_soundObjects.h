#pragma once

#include <AL/al.h>

#include <memory>
#include <string>

#include "platform/pf_soundFile.h"
#include "platform/pf_soundSystem.h"

// Blocks queued on a playing stream's source.
const int streamBlockCount = 4;

// What the sound system's handles hold; only its own files see inside.
struct pf_sound
{
    std::string path;
    bool stream = false;
    bool positioned = false;
    ALuint buffer = 0;
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
};

struct pf_soundChannel
{
    ALuint source = 0;
    uint32_t generation = 1;
    bool active = false;
    bool paused = false;
    float volume = 1.0f;
    int loopCount = -1;
    int loopsLeft = 0;
    ALint lastOffset = 0;
    pf_sound* sound = nullptr;
    // Streams only: the channel's own decoder and its queue of blocks; the
    // last idleBlocks buffers are not queued yet.
    std::unique_ptr<pf_soundFile> decoder;
    ALuint streamBuffers[streamBlockCount] = {0, 0, 0, 0};
    int idleBlocks = 0;
    bool streamEnded = false;
};

// The game's sound space to OpenAL's (three floats).
void toOpenAL(const pf_vector3& v, ALfloat* out);
// OpenAL's format for 16-bit samples of this many channels.
ALenum bufferFormat(int channels);
