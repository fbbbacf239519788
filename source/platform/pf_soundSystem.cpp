#include "platform/pf_soundSystem.h"

#include "platform/pf_soundFile.h"
#include "platform/pf_result.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>

#include <algorithm>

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
    // Streams only: the channel's own decoder and its queue of blocks.
    std::unique_ptr<pf_soundFile> decoder;
    ALuint streamBuffers[4] = {0, 0, 0, 0};
    bool streamEnded = false;
};

namespace
{
const int streamBlockFrames = 8192;
const int streamBlockCount = 4;
const uint32_t generationLimit = 1u << 24;

LPALCLOOPBACKOPENDEVICESOFT loopbackOpenDevice = nullptr;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

ALCdevice* asDevice(void* device)
{
    return static_cast<ALCdevice*>(device);
}

// The game's sound space is left-handed; OpenAL's is right-handed.
void toOpenAL(const pf_vector3& v, ALfloat* out)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

ALenum bufferFormat(int channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

pf_channel makeHandle(int index, uint32_t generation)
{
    return (generation << 8) | static_cast<uint32_t>(index);
}
}

pf_soundSystem::pf_soundSystem()
    : m_device(nullptr), m_context(nullptr), m_output(0), m_outputStarted(false), m_rolloffScale(1.0f)
{
}

pf_soundSystem::~pf_soundSystem()
{
    close();
}

int pf_soundSystem::getVersion(unsigned* version) const
{
    if (!version)
        return pf_audioInvalidParam;
    *version = layerVersion;
    return pf_audioOk;
}

int pf_soundSystem::init(int numChannels)
{
    if (numChannels < 1 || numChannels > maxChannels || m_device)
        return pf_audioInvalidParam;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return pf_audioOutputFormat;
    loopbackOpenDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!loopbackOpenDevice || !renderSamples)
        return pf_audioOutputFormat;

    ALCdevice* device = loopbackOpenDevice(nullptr);
    if (!device)
        return pf_audioOutputInit;
    // Plain stereo panning (no HRTF): the mix is what the filters and tests see.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, mixRate, ALC_MONO_SOURCES, numChannels, ALC_STEREO_SOURCES, 0,
                                 ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context))
    {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return pf_audioOutputInit;
    }
    m_device = device;
    m_context = context;

    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    for (int i = 0; i < numChannels; ++i)
    {
        std::unique_ptr<pf_soundChannel> channel(new pf_soundChannel);
        alGetError();
        alGenSources(1, &channel->source);
        if (alGetError() != AL_NO_ERROR)
        {
            close();
            return pf_audioMemory;
        }
        m_channels.push_back(std::move(channel));
    }
    openOutput();
    return pf_audioOk;
}

void pf_soundSystem::openOutput()
{
    m_silentClock = std::chrono::steady_clock::now();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    m_outputStarted = true;
    SDL_AudioSpec wanted = {};
    wanted.freq = mixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &pf_soundSystem::outputCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained = {};
    // No changes allowed: SDL converts our 44.1 kHz float stereo to the device.
    m_output = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_output != 0)
        SDL_PauseAudioDevice(m_output, 0);
}

void pf_soundSystem::outputCallback(void* user, uint8_t* stream, int length)
{
    static_cast<pf_soundSystem*>(user)->render(reinterpret_cast<float*>(stream),
                                               length / static_cast<int>(2 * sizeof(float)));
}

void pf_soundSystem::close()
{
    if (m_output != 0)
        SDL_CloseAudioDevice(m_output);
    m_output = 0;
    if (m_outputStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_outputStarted = false;

    if (m_context)
    {
        for (std::unique_ptr<pf_soundChannel>& channel : m_channels)
        {
            release(*channel);
            alDeleteSources(1, &channel->source);
            if (channel->streamBuffers[0])
                alDeleteBuffers(streamBlockCount, channel->streamBuffers);
        }
        for (std::unique_ptr<pf_sound>& sound : m_sounds)
        {
            if (sound->buffer)
                alDeleteBuffers(1, &sound->buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_context));
    }
    if (m_device)
        alcCloseDevice(asDevice(m_device));
    m_channels.clear();
    m_sounds.clear();
    {
        std::lock_guard<std::mutex> lock(m_mixLock);
        m_chain.clear();
    }
    m_filters.clear();
    m_context = nullptr;
    m_device = nullptr;
}

int pf_soundSystem::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    if (!m_context)
        return pf_audioUninitialized;
    if (dopplerScale < 0.0f || distanceFactor <= 0.0f || rolloffScale < 0.0f)
        return pf_audioInvalidParam;
    alDopplerFactor(dopplerScale);
    // distanceFactor is units per metre; sound travels 343.3 m/s.
    alSpeedOfSound(343.3f * distanceFactor);
    m_rolloffScale = rolloffScale;
    return pf_audioOk;
}

int pf_soundSystem::set3DListenerAttributes(const pf_vector3& position, const pf_vector3& velocity,
                                            const pf_vector3& forward, const pf_vector3& up)
{
    if (!m_context)
        return pf_audioUninitialized;
    ALfloat p[3], v[3], orientation[6];
    toOpenAL(position, p);
    toOpenAL(velocity, v);
    toOpenAL(forward, orientation);
    toOpenAL(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_VELOCITY, v);
    alListenerfv(AL_ORIENTATION, orientation);
    return pf_audioOk;
}

int pf_soundSystem::get3DListenerPosition(pf_vector3* position) const
{
    if (!m_context)
        return pf_audioUninitialized;
    if (!position)
        return pf_audioInvalidParam;
    ALfloat p[3];
    alGetListenerfv(AL_POSITION, p);
    *position = {p[0], p[1], -p[2]};
    return pf_audioOk;
}

int pf_soundSystem::update()
{
    if (!m_context)
        return pf_audioUninitialized;
    for (std::unique_ptr<pf_soundChannel>& channel : m_channels)
    {
        if (!channel->active)
            continue;
        if (channel->sound->stream)
            updateStream(*channel);
        else
            updateLoops(*channel);
        refresh(*channel);
    }
    if (!hasOutput())
        runSilentMix();
    return pf_audioOk;
}

// Without an output device nothing pulls the mix, so pull it here at the
// speed of the clock: sounds still end and free their channels.
void pf_soundSystem::runSilentMix()
{
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - m_silentClock).count();
    m_silentClock = now;
    int frames = static_cast<int>(std::min(seconds, 1.0) * mixRate);
    const int block = 4096;
    m_silentBuffer.resize(block * 2);
    while (frames > 0)
    {
        int count = std::min(frames, block);
        render(m_silentBuffer.data(), count);
        frames -= count;
    }
}

int pf_soundSystem::createSound(const std::string& path, bool stream, bool positioned, pf_sound** sound)
{
    if (!sound)
        return pf_audioInvalidParam;
    *sound = nullptr;
    if (!m_context)
        return pf_audioUninitialized;

    pf_soundFile file;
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
        alGetError();
        alGenBuffers(1, &made->buffer);
        alBufferData(made->buffer, bufferFormat(file.getChannels()), samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), file.getSampleRate());
        if (alGetError() != AL_NO_ERROR)
        {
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
    std::vector<std::unique_ptr<pf_sound>>::iterator it =
        std::find_if(m_sounds.begin(), m_sounds.end(), [sound](const std::unique_ptr<pf_sound>& s) {
            return s.get() == sound;
        });
    if (it == m_sounds.end())
        return pf_audioInvalidParam;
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
    if (!sound || minDistance < 0.0f || maxDistance < minDistance)
        return pf_audioInvalidParam;
    sound->minDistance = minDistance;
    sound->maxDistance = maxDistance;
    return pf_audioOk;
}

int pf_soundSystem::playSound(pf_sound* sound, bool paused, pf_channel* channel)
{
    if (!channel || !sound)
        return pf_audioInvalidParam;
    *channel = 0;
    if (!m_context)
        return pf_audioUninitialized;

    int index = -1;
    for (size_t i = 0; i < m_channels.size() && index < 0; ++i)
    {
        refresh(*m_channels[i]);
        if (!m_channels[i]->active)
            index = static_cast<int>(i);
    }
    if (index < 0)
        return pf_audioChannelAlloc;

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
    c.loopCount = -1;
    c.loopsLeft = 0;
    c.lastOffset = 0;
    c.streamEnded = false;
    if (sound->stream)
    {
        c.decoder.reset(new pf_soundFile);
        int result = c.decoder->open(sound->path, sound->positioned);
        if (result != pf_audioOk)
        {
            c.decoder.reset();
            c.sound = nullptr;
            return result;
        }
        if (!c.streamBuffers[0])
            alGenBuffers(streamBlockCount, c.streamBuffers);
        alSourcei(source, AL_LOOPING, AL_FALSE);
        for (int b = 0; b < streamBlockCount; ++b)
        {
            if (!queueStreamBlock(c, c.streamBuffers[b]))
                break;
        }
    }
    else
    {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(sound->buffer));
        alSourcei(source, AL_LOOPING, AL_TRUE);
    }
    c.active = true;
    c.generation = c.generation + 1 < generationLimit ? c.generation + 1 : 1;
    if (!paused)
        alSourcePlay(source);
    *channel = makeHandle(index, c.generation);
    return pf_audioOk;
}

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
    alGetSourcefv(c->source, AL_POSITION, p);
    *position = {p[0], p[1], -p[2]};
    return pf_audioOk;
}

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
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    channel.decoder.reset();
    channel.sound = nullptr;
    channel.active = false;
    channel.paused = false;
}

bool pf_soundSystem::queueStreamBlock(pf_soundChannel& channel, unsigned buffer)
{
    if (channel.streamEnded)
        return false;
    pf_soundFile& file = *channel.decoder;
    std::vector<int16_t> block(static_cast<size_t>(streamBlockFrames) * file.getChannels());
    int64_t got = file.read(block.data(), streamBlockFrames);
    if (got <= 0)
    {
        bool again = channel.loopCount == -1 || channel.loopsLeft > 0;
        if (again && file.rewind())
        {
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
    alBufferData(buffer, bufferFormat(file.getChannels()), block.data(),
                 static_cast<ALsizei>(got * file.getChannels() * sizeof(int16_t)), file.getSampleRate());
    alSourceQueueBuffers(channel.source, 1, &buffer);
    return true;
}

void pf_soundSystem::updateStream(pf_soundChannel& channel)
{
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
        queueStreamBlock(channel, buffer);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
    if (!channel.paused && state == AL_STOPPED && queued > 0)
        alSourcePlay(channel.source);
}

// Counts the passes of a sample played a set number of times; looping is
// switched off when the last pass begins.
void pf_soundSystem::updateLoops(pf_soundChannel& channel)
{
    if (channel.loopsLeft <= 0)
        return;
    ALint offset = 0;
    alGetSourcei(channel.source, AL_SAMPLE_OFFSET, &offset);
    if (offset < channel.lastOffset && --channel.loopsLeft == 0)
        alSourcei(channel.source, AL_LOOPING, AL_FALSE);
    channel.lastOffset = offset;
}

int pf_soundSystem::createFilter(int type, pf_soundFilter** filter)
{
    if (!filter)
        return pf_audioInvalidParam;
    *filter = nullptr;
    if (!m_context)
        return pf_audioUninitialized;
    std::unique_ptr<pf_soundFilter> made = pf_createSoundFilter(type, mixRate);
    if (!made)
        return pf_audioFilterCreate;
    *filter = made.get();
    m_filters.push_back(std::move(made));
    return pf_audioOk;
}

int pf_soundSystem::addFilter(pf_soundFilter* filter)
{
    if (!m_context)
        return pf_audioUninitialized;
    if (!filter)
        return pf_audioInvalidParam;
    std::lock_guard<std::mutex> lock(m_mixLock);
    if (std::find(m_chain.begin(), m_chain.end(), filter) == m_chain.end())
    {
        filter->reset();
        m_chain.push_back(filter);
    }
    return pf_audioOk;
}

int pf_soundSystem::removeFilter(pf_soundFilter* filter)
{
    if (!m_context)
        return pf_audioUninitialized;
    std::lock_guard<std::mutex> lock(m_mixLock);
    m_chain.erase(std::remove(m_chain.begin(), m_chain.end(), filter), m_chain.end());
    return pf_audioOk;
}

void pf_soundSystem::render(float* frames, int count)
{
    std::lock_guard<std::mutex> lock(m_mixLock);
    if (!m_device || count <= 0)
    {
        std::fill(frames, frames + std::max(count, 0) * 2, 0.0f);
        return;
    }
    renderSamples(asDevice(m_device), frames, count);
    for (pf_soundFilter* filter : m_chain)
        filter->process(frames, count);
}
