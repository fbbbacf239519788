/*
 * Runs the sound system's life cycle, its mix and its filter chain. init opens an OpenAL Soft
 * loopback device, which produces samples only when asked; render asks for them and passes them
 * through the chain. An SDL audio callback calls render on its own thread, or update does so by
 * the clock when there is no output device. m_mixLock therefore guards rendering and the chain.
 * close shuts everything down in reverse and also cleans up after a partly failed init.
 */
#include "platform/pf_soundSystem.h"

#include "platform/pf_result.h"
#include "platform/pf_soundObjects.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace
{
// Standard error set aside while the output device is looked for: with no
// sound card the sound libraries print alarming lines for every device they
// try, though the game simply runs silent (the log says so). What they said
// is passed on when a device did open.
class heldStandardError
{
public:
    heldStandardError() : m_saved(-1), m_file(std::tmpfile())
    {
        // Text already buffered must reach the real stream before descriptor 2 is redirected. If
        // the temporary file or dup fails, m_saved stays -1 and nothing is redirected.
        std::fflush(stderr);
        if (m_file)
            m_saved = dup(2);
        if (m_saved >= 0 && dup2(fileno(m_file), 2) < 0)
        {
            close(m_saved);
            m_saved = -1;
        }
    }
    ~heldStandardError() { release(true); }

    // Works once: both members are cleared, so the destructor does nothing after an explicit call.
    void release(bool passOn)
    {
        if (m_saved >= 0)
        {
            std::fflush(stderr);
            // Descriptor 2 is restored before the copying below, or the text would go back into
            // the temporary file.
            dup2(m_saved, 2);
            close(m_saved);
            m_saved = -1;
            if (passOn)
            {
                // The redirected output advanced the offset this file shares with descriptor 2, so
                // reading has to start over from the beginning.
                std::rewind(m_file);
                char buffer[512];
                size_t read;
                while ((read = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
                    std::fwrite(buffer, 1, read, stderr);
            }
        }
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
    }

private:
    int m_saved;
    std::FILE* m_file;
};

LPALCLOOPBACKOPENDEVICESOFT loopbackOpenDevice = nullptr;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

ALCdevice* asDevice(void* device)
{
    return static_cast<ALCdevice*>(device);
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
    // A second init without a close in between is refused here as well.
    if (numChannels < 1 || numChannels > maxChannels || m_device)
        return pf_audioInvalidParam;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return pf_audioOutputFormat;
    // Loopback calls are an extension, so their addresses have to be fetched at run time before
    // use.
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
    // The al calls below act on the current context. Until the members are set, close would not
    // find these two objects, so failure frees them here.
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
            // The failed channel is not in m_channels yet, so close deletes just the sources that
            // were really made.
            close();
            return pf_audioMemory;
        }
        m_channels.push_back(std::move(channel));
    }
    // Output starts last because the callback may run at once and needs a finished device. Having
    // no output is no failure: init still succeeds and update drives the mix.
    openOutput();
    return pf_audioOk;
}

void pf_soundSystem::openOutput()
{
    // Set before any early return, so the first silent mix measures from here.
    m_silentClock = std::chrono::steady_clock::now();
    heldStandardError held;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        held.release(false);
        return;
    }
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
    // The held messages are passed on when a device opened and dropped otherwise.
    held.release(m_output != 0);
    // SDL opens devices paused; this starts the callbacks.
    if (m_output != 0)
        SDL_PauseAudioDevice(m_output, 0);
}

void pf_soundSystem::outputCallback(void* user, uint8_t* stream, int length)
{
    // SDL counts bytes, and a stereo float frame has 8: 8192 bytes are 1024 frames.
    static_cast<pf_soundSystem*>(user)->render(reinterpret_cast<float*>(stream),
                                               length / static_cast<int>(2 * sizeof(float)));
}

void pf_soundSystem::close()
{
    // The output goes first: once SDL has closed the device the callback no longer runs, so
    // nothing renders while the rest is taken down.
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
            // Sources are deleted before the stream and sample buffers, since OpenAL does not
            // delete buffers that a source still uses.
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
        // A context must not be current when it is destroyed, and the device can be closed only
        // after its context is gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_context));
    }
    if (m_device)
        alcCloseDevice(asDevice(m_device));
    m_channels.clear();
    m_sounds.clear();
    {
        // The chain holds plain pointers into m_filters, so it is emptied before the filters are
        // destroyed.
        std::lock_guard<std::mutex> lock(m_mixLock);
        m_chain.clear();
    }
    m_filters.clear();
    m_context = nullptr;
    m_device = nullptr;
}

int pf_soundSystem::update()
{
    if (!m_context)
        return pf_audioUninitialized;
    for (std::unique_ptr<pf_soundChannel>& channel : m_channels)
    {
        if (!channel->active)
            continue;
        // Streams get new blocks and samples get their loops handled before the silent mix below
        // consumes them.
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
    // The cap keeps a long pause from causing a burst of mixing: after 2.5 seconds one second is
    // rendered, at 44100 Hz ten blocks of 4096 frames and one of 3140.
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
    // The system owns the filter until close; the caller's pointer is borrowed and takes effect
    // once passed to addFilter.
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
    // A filter already in the chain keeps its place and its history. A new one goes to the end, so
    // filters run in the order they were added.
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
    // Null or a filter not in the chain changes nothing. Once the lock is released the audio
    // thread no longer uses the filter, which stays owned and can be added again.
    m_chain.erase(std::remove(m_chain.begin(), m_chain.end(), filter), m_chain.end());
    return pf_audioOk;
}

void pf_soundSystem::render(float* frames, int count)
{
    std::lock_guard<std::mutex> lock(m_mixLock);
    if (!m_device || count <= 0)
    {
        // The output buffer must not be left unset, so without a device it gets silence; a
        // negative count fills nothing.
        std::fill(frames, frames + std::max(count, 0) * 2, 0.0f);
        return;
    }
    // Filters work in place on this fresh mix, each taking the previous one's result. The lock is
    // held throughout, so a slow filter also delays addFilter and removeFilter.
    renderSamples(asDevice(m_device), frames, count);
    for (pf_soundFilter* filter : m_chain)
        filter->process(frames, count);
}
