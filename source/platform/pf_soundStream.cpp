/*
 * Keeps streaming channels supplied: updateStream fills idle buffers, recycles played ones and
 * restarts a source that ran dry, while queueStreamBlock decodes one block and handles looping.
 * Both work on the channel's decoder, loop counters and streamEnded flag, so they depend on
 * regular update calls.
 */
#include "platform/pf_soundSystem.h"

#include "platform/pf_soundObjects.h"

#include <AL/al.h>

#include <vector>

// A stream plays from a short queue of blocks, each refilled from the
// channel's decoder once the source has played it.

namespace
{
const int streamBlockFrames = 8192;
}

bool pf_soundSystem::queueStreamBlock(pf_soundChannel& channel, unsigned buffer, bool mayRewind)
{
    if (channel.streamEnded)
        return false;
    pf_soundFile& file = *channel.decoder;
    std::vector<int16_t> block(static_cast<size_t>(streamBlockFrames) * file.getChannels());
    int64_t got = file.read(block.data(), streamBlockFrames);
    // Without permission to rewind, the end is not recorded, so a later call that may rewind can
    // still loop.
    if (got <= 0 && !mayRewind)
        return false;
    if (got <= 0)
    {
        bool again = channel.loopCount == -1 || channel.loopsLeft > 0;
        if (again && file.rewind())
        {
            // loopsLeft 2 gives three passes in all; an endless loop (-1) with nothing left to
            // count leaves it at 0.
            if (channel.loopsLeft > 0)
                --channel.loopsLeft;
            got = file.read(block.data(), streamBlockFrames);
        }
    }
    if (got <= 0)
    {
        channel.streamEnded = true;
        return false;
    }
    // The last block of a pass may be short, so its size follows got: 100 stereo frames are 400
    // bytes.
    alBufferData(buffer, bufferFormat(file.getChannels()), block.data(),
                 static_cast<ALsizei>(got * file.getChannels() * sizeof(int16_t)), file.getSampleRate());
    alSourceQueueBuffers(channel.source, 1, &buffer);
    return true;
}

void pf_soundSystem::updateStream(pf_soundChannel& channel)
{
    // Idle buffers sit at the end of the array: with 3 idle the next is index 1, then 2 and 3.
    while (channel.idleBlocks > 0 &&
           queueStreamBlock(channel, channel.streamBuffers[streamBlockCount - channel.idleBlocks], true))
        --channel.idleBlocks;
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0)
    {
        // A buffer must leave the queue before alBufferData may refill it. At the end of the
        // stream it stays out and the queue drains.
        ALuint buffer = 0;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
        queueStreamBlock(channel, buffer, true);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
    // A source that plays its queue empty stops by itself and does not resume when blocks arrive,
    // so it is started again here.
    if (!channel.paused && state == AL_STOPPED && queued > 0)
        alSourcePlay(channel.source);
}
