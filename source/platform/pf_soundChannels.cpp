/*
 * Plays sounds on a pool of channels, each with its own OpenAL source, and controls them through
 * handles. playSound claims the first free channel, sets its source up afresh and returns a handle
 * made of the channel's index and a generation number. Most other calls resolve that handle
 * through findActive, so one kept after its sound ended is refused instead of reaching the
 * channel's next sound. refresh notices sounds that have ended, and release returns their channels
 * to the pool.
 */
#include "platform/pf_soundSystem.h"

#include "platform/pf_result.h"
#include "platform/pf_soundObjects.h"

#include <AL/al.h>

#include <algorithm>

namespace
{
// Generations stay below 24 bits, because the handle gives its low 8 bits to the index.
const uint32_t generationLimit = 1u << 24;

// Index 3 with generation 5 gives 0x503; find splits it again into 0x03 and 5.
pf_channel makeHandle(int index, uint32_t generation)
{
    return (generation << 8) | static_cast<uint32_t>(index);
}
}

int pf_soundSystem::playSound(pf_sound* sound, bool paused, pf_channel* channel)
{
    if (!channel || !sound)
        return pf_audioInvalidParam;
    *channel = 0;
    if (!m_context)
        return pf_audioUninitialized;

    // Each channel is refreshed before it is tested, so one whose sound has just ended can be
    // reused at once. A channel still in use is not taken over: when none is free, the call fails.
    int index = -1;
    for (size_t i = 0; i < m_channels.size() && index < 0; ++i)
    {
        refresh(*m_channels[i]);
        if (!m_channels[i]->active)
            index = static_cast<int>(i);
    }
    if (index < 0)
        return pf_audioChannelAlloc;

    // The source still carries the settings of its last sound, so gain, pitch, position and
    // velocity are all put back before the new one is applied.
    pf_soundChannel& c = *m_channels[index];
    ALuint source = c.source;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcef(source, AL_PITCH, 1.0f);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    if (sound->positioned)
    {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(source, AL_REFERENCE_DISTANCE, sound->minDistance);
        alSourcef(source, AL_MAX_DISTANCE, sound->maxDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, m_rolloffScale);
    }
    else
    {
        // 2-D: at the listener, no fall-off.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }

    c.sound = sound;
    c.paused = paused;
    c.volume = 1.0f;
    // -1 repeats without end, and 0 plays once. This is the default until setLoopCount is called.
    c.loopCount = -1;
    c.loopsLeft = 0;
    c.lastOffset = 0;
    c.streamEnded = false;
    if (sound->stream)
    {
        c.decoder.reset(new pf_soundFile);
        // On failure the channel is not yet active and its generation is unchanged, so it simply
        // remains free and the caller's handle stays 0.
        int result = c.decoder->open(sound->path, sound->positioned);
        if (result != pf_audioOk)
        {
            c.decoder.reset();
            c.sound = nullptr;
            return result;
        }
        // The buffers are made on the channel's first stream and kept for later ones.
        if (!c.streamBuffers[0])
            alGenBuffers(streamBlockCount, c.streamBuffers);
        alSourcei(source, AL_LOOPING, AL_FALSE);
        // The loop count is set after this call, so only the first pass is
        // queued here; update queues the rest once it is known.
        c.idleBlocks = streamBlockCount;
        // As idleBlocks counts down, the index runs up from 0. A block that cannot be queued ends
        // the loop and leaves the rest counted as idle.
        while (c.idleBlocks > 0 && queueStreamBlock(c, c.streamBuffers[streamBlockCount - c.idleBlocks], false))
            --c.idleBlocks;
    }
    else
    {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(sound->buffer));
        alSourcei(source, AL_LOOPING, AL_TRUE);
    }
    c.active = true;
    // A new generation makes older handles to this channel stale. After 16777215 it returns to 1,
    // skipping 0, so a started channel's handle is never 0.
    c.generation = c.generation + 1 < generationLimit ? c.generation + 1 : 1;
    if (!paused)
        alSourcePlay(source);
    *channel = makeHandle(index, c.generation);
    return pf_audioOk;
}

// Gives the handle for the channel's current generation whether or not it is playing; on an idle
// channel the calls that use findActive refuse it.
int pf_soundSystem::getChannel(int index, pf_channel* channel) const
{
    if (!channel)
        return pf_audioInvalidParam;
    *channel = 0;
    if (!m_context)
        return pf_audioUninitialized;
    if (index < 0 || index >= static_cast<int>(m_channels.size()))
        return pf_audioInvalidParam;
    *channel = makeHandle(index, m_channels[index]->generation);
    return pf_audioOk;
}

pf_soundChannel* pf_soundSystem::find(pf_channel channel) const
{
    size_t index = channel & 0xFFu;
    if (channel == 0 || index >= m_channels.size() || m_channels[index]->generation != (channel >> 8))
        return nullptr;
    return m_channels[index].get();
}

// A released channel keeps its generation until it is reused, so find alone would still accept the
// handle of a sound that has ended.
pf_soundChannel* pf_soundSystem::findActive(pf_channel channel) const
{
    pf_soundChannel* c = find(channel);
    return c && c->active ? c : nullptr;
}

int pf_soundSystem::setPaused(pf_channel channel, bool paused)
{
    pf_soundChannel* c = findActive(channel);
    if (!c)
        return pf_audioInvalidHandle;
    if (paused == c->paused)
        return pf_audioOk;
    c->paused = paused;
    // The state is checked because alSourcePlay on a source that is already playing would start it
    // again from the beginning.
    ALint state = AL_STOPPED;
    alGetSourcei(c->source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING)
        alSourcePause(c->source);
    else if (!paused && state != AL_PLAYING)
        alSourcePlay(c->source);
    return pf_audioOk;
}

int pf_soundSystem::getPaused(pf_channel channel, bool* paused) const
{
    pf_soundChannel* c = findActive(channel);
    if (!c)
        return pf_audioInvalidHandle;
    if (!paused)
        return pf_audioInvalidParam;
    *paused = c->paused;
    return pf_audioOk;
}

int pf_soundSystem::stop(pf_channel channel)
{
    pf_soundChannel* c = findActive(channel);
    if (!c)
        return pf_audioInvalidHandle;
    release(*c);
    return pf_audioOk;
}

int pf_soundSystem::setVolume(pf_channel channel, float volume)
{
    pf_soundChannel* c = findActive(channel);
    if (!c)
        return pf_audioInvalidHandle;
    c->volume = std::max(0.0f, std::min(1.0f, volume));
    alSourcef(c->source, AL_GAIN, c->volume);
    return pf_audioOk;
}

int pf_soundSystem::getVolume(pf_channel channel, float* volume) const
{
    pf_soundChannel* c = findActive(channel);
    if (!c)
        return pf_audioInvalidHandle;
    if (!volume)
        return pf_audioInvalidParam;
    *volume = c->volume;
    return pf_audioOk;
}

// The count is of repeats after the first pass: 0 plays once, 2 plays three times, -1 repeats
// without end.
int pf_soundSystem::setLoopCount(pf_channel channel, int loopCount)
{
    pf_soundChannel* c = findActive(channel);
    if (!c)
        return pf_audioInvalidHandle;
    if (loopCount < -1)
        return pf_audioInvalidParam;
    c->loopCount = loopCount;
    c->loopsLeft = loopCount > 0 ? loopCount : 0;
    if (!c->sound->stream)
    {
        // Counting starts from the current place, so updateLoops does not compare with an offset
        // from before this call.
        alGetSourcei(c->source, AL_SAMPLE_OFFSET, &c->lastOffset);
        alSourcei(c->source, AL_LOOPING, loopCount != 0 ? AL_TRUE : AL_FALSE);
    }
    return pf_audioOk;
}

int pf_soundSystem::set3DAttributes(pf_channel channel, const pf_vector3& position, const pf_vector3& velocity)
{
    pf_soundChannel* c = findActive(channel);
    if (!c)
        return pf_audioInvalidHandle;
    if (!c->sound->positioned)
        return pf_audioOk;
    ALfloat p[3], v[3];
    toOpenAL(position, p);
    toOpenAL(velocity, v);
    alSourcefv(c->source, AL_POSITION, p);
    alSourcefv(c->source, AL_VELOCITY, v);
    return pf_audioOk;
}

int pf_soundSystem::get3DPosition(pf_channel channel, pf_vector3* position) const
{
    pf_soundChannel* c = findActive(channel);
    if (!c)
        return pf_audioInvalidHandle;
    if (!position)
        return pf_audioInvalidParam;
    ALfloat p[3];
    // The z axis is negated on the way out: a source at (1, 2, -3) is reported as (1, 2, 3).
    alGetSourcefv(c->source, AL_POSITION, p);
    *position = {p[0], p[1], -p[2]};
    return pf_audioOk;
}

// A stale handle is not an error here but reads as not playing. A paused sound counts as playing,
// since refresh leaves it active.
int pf_soundSystem::isPlaying(pf_channel channel, bool* playing)
{
    if (!playing)
        return pf_audioInvalidParam;
    *playing = false;
    pf_soundChannel* c = findActive(channel);
    if (!c)
        return pf_audioOk;
    refresh(*c);
    *playing = c->active;
    return pf_audioOk;
}

void pf_soundSystem::refresh(pf_soundChannel& channel)
{
    // A paused channel is skipped because a reused source that was set up paused can still read as
    // stopped, and would be released before it ever played.
    if (!channel.active || channel.paused)
        return;
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    // A stream that ran dry before its end is restarted by update, not ended.
    if (state == AL_STOPPED && (!channel.sound->stream || channel.streamEnded))
        release(channel);
}

void pf_soundSystem::release(pf_soundChannel& channel)
{
    if (!channel.active)
        return;
    // The source is stopped first, as OpenAL refuses to change the buffer of one that is playing
    // or paused. Setting buffer 0 also empties a stream's queue.
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    channel.decoder.reset();
    channel.sound = nullptr;
    channel.active = false;
    channel.paused = false;
}

// Counts the passes of a sample played a set number of times; looping is
// switched off when the last pass begins.
void pf_soundSystem::updateLoops(pf_soundChannel& channel)
{
    if (channel.loopsLeft <= 0)
        return;
    ALint offset = 0;
    alGetSourcei(channel.source, AL_SAMPLE_OFFSET, &offset);
    // An offset smaller than the last one means the sample has wrapped, as from 44000 to 300. With
    // loopsLeft at 2, the second wrap brings it to 0 and the third pass plays out without looping.
    // One call counts one wrap at most, so calls must come more often than the sample repeats.
    if (offset < channel.lastOffset && --channel.loopsLeft == 0)
        alSourcei(channel.source, AL_LOOPING, AL_FALSE);
    channel.lastOffset = offset;
}
