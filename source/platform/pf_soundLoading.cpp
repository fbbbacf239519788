/*
 * Creates and releases sounds and stores their distance range. createSound opens the file through
 * a local pf_soundFile and, for a sample, hands the decoded data to an OpenAL buffer; a stream
 * keeps its path and gets no buffer. Finished sounds belong to m_sounds, and callers hold plain
 * pointers that end with releaseSound.
 */
#include "platform/pf_soundSystem.h"

#include "platform/pf_result.h"
#include "platform/pf_soundObjects.h"

#include <AL/al.h>

#include <algorithm>

// Sounds: a sample is decoded whole into one buffer, a stream only checked
// here and decoded by each channel that plays it.

ALenum bufferFormat(int channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

int pf_soundSystem::createSound(const std::string& path, bool stream, bool positioned, pf_sound** sound)
{
    if (!sound)
        return pf_audioInvalidParam;
    *sound = nullptr;
    if (!m_context)
        return pf_audioUninitialized;

    pf_soundFile file;
    // Positioned sounds are forced to mono because OpenAL does not place stereo buffers in space.
    int result = file.open(path, positioned);
    if (result != pf_audioOk)
        return result;
    std::unique_ptr<pf_sound> made(new pf_sound);
    made->path = path;
    made->stream = stream;
    made->positioned = positioned;
    if (!stream)
    {
        std::vector<int16_t> samples;
        result = file.readAll(samples);
        if (result != pf_audioOk)
            return result;
        // OpenAL keeps an error until it is fetched, so an older one is cleared first and the
        // check below sees these two calls alone.
        alGetError();
        alGenBuffers(1, &made->buffer);
        alBufferData(made->buffer, bufferFormat(file.getChannels()), samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), file.getSampleRate());
        if (alGetError() != AL_NO_ERROR)
        {
            // The buffer may exist although filling it failed; pf_sound has no destructor that
            // would delete it.
            if (alIsBuffer(made->buffer))
                alDeleteBuffers(1, &made->buffer);
            return pf_audioMemory;
        }
    }
    else
    {
        // A stream is decoded as it plays; read its first block now, so a
        // broken file fails here and not in the middle of a level.
        int16_t probe[2 * 64];
        if (file.read(probe, 64) <= 0)
            return pf_audioFileBad;
    }
    *sound = made.get();
    m_sounds.push_back(std::move(made));
    return pf_audioOk;
}

int pf_soundSystem::releaseSound(pf_sound* sound)
{
    if (!m_context)
        return pf_audioUninitialized;
    // The pointer is compared before it is used, so null or an already released sound ends in
    // pf_audioInvalidParam.
    std::vector<std::unique_ptr<pf_sound>>::iterator it =
        std::find_if(m_sounds.begin(), m_sounds.end(), [sound](const std::unique_ptr<pf_sound>& s) {
            return s.get() == sound;
        });
    if (it == m_sounds.end())
        return pf_audioInvalidParam;
    // Channels let go first: OpenAL refuses to delete a buffer still attached to a source, and
    // their sound pointers would dangle after the erase.
    for (std::unique_ptr<pf_soundChannel>& channel : m_channels)
    {
        if (channel->active && channel->sound == sound)
            release(*channel);
    }
    if (sound->buffer)
        alDeleteBuffers(1, &sound->buffer);
    m_sounds.erase(it);
    return pf_audioOk;
}

int pf_soundSystem::set3DMinMaxDistance(pf_sound* sound, float minDistance, float maxDistance)
{
    if (!m_context)
        return pf_audioUninitialized;
    // Equal distances are accepted. Unlike releaseSound, this does not look the sound up, so the
    // pointer must still be alive.
    if (!sound || minDistance < 0.0f || maxDistance < minDistance)
        return pf_audioInvalidParam;
    sound->minDistance = minDistance;
    sound->maxDistance = maxDistance;
    return pf_audioOk;
}
