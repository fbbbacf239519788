#pragma once

#include "platform/pf_soundFilter.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A playing sound: channel index in the low 8 bits, the channel's generation
// above them, so a handle kept after its sound ended never touches the
// channel's next sound. 0 is "no channel".
typedef uint32_t pf_channel;

struct pf_sound;
struct pf_soundChannel;

// Positions and directions in the game's left-handed sound space.
struct pf_vector3
{
    float x, y, z;
};

// The sound system: OpenAL Soft mixes up to 256 channels into its loopback
// device, the switched-on filters run in series on that mix, and SDL audio
// plays the result. Every call returns a pf_audioResult.
class pf_soundSystem
{
public:
    // The call interface the audio core was written against.
    static const unsigned layerVersion = 0x00040037;
    static const int maxChannels = 256;
    static const int mixRate = 44100;

    pf_soundSystem();
    ~pf_soundSystem();
    pf_soundSystem(const pf_soundSystem&) = delete;
    pf_soundSystem& operator=(const pf_soundSystem&) = delete;

    int getVersion(unsigned* version) const;
    // Opens the mixer with numChannels channels (1 to 256). Without an audio
    // output device the mix still runs, unheard, so the game runs silent.
    int init(int numChannels);
    // Stops the output and frees every channel, sound and filter.
    void close();
    bool hasOutput() const { return m_output != 0; }

    int set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    int set3DListenerAttributes(const pf_vector3& position, const pf_vector3& velocity, const pf_vector3& forward,
                                const pf_vector3& up);
    int get3DListenerPosition(pf_vector3* position) const;
    // Refills streams, counts loops and frees channels whose sound ended.
    int update();

    // Sounds loop on their own; a channel's loop count limits that.
    // Positioned sounds are mixed down to mono.
    int createSound(const std::string& path, bool stream, bool positioned, pf_sound** sound);
    // Stops the channels playing the sound, then frees it.
    int releaseSound(pf_sound* sound);
    int set3DMinMaxDistance(pf_sound* sound, float minDistance, float maxDistance);

    int playSound(pf_sound* sound, bool paused, pf_channel* channel);
    // The handle of channel index 0..255 as it stands now.
    int getChannel(int index, pf_channel* channel) const;
    int setPaused(pf_channel channel, bool paused);
    int getPaused(pf_channel channel, bool* paused) const;
    int stop(pf_channel channel);
    int setVolume(pf_channel channel, float volume);
    int getVolume(pf_channel channel, float* volume) const;
    // -1 repeats for ever, 0 plays once, n plays n + 1 times.
    int setLoopCount(pf_channel channel, int loopCount);
    // Ignored without an error for a channel of a 2-D sound.
    int set3DAttributes(pf_channel channel, const pf_vector3& position, const pf_vector3& velocity);
    int get3DPosition(pf_channel channel, pf_vector3* position) const;
    // True while the channel's sound plays or is paused.
    int isPlaying(pf_channel channel, bool* playing);

    // Filters belong to the system; they are freed by close.
    int createFilter(int type, pf_soundFilter** filter);
    // Appends the filter to the output chain; one already there stays where it is.
    int addFilter(pf_soundFilter* filter);
    int removeFilter(pf_soundFilter* filter);

    // Mixes count stereo float frames (the output device calls this too).
    void render(float* frames, int count);

private:
    pf_soundChannel* find(pf_channel channel) const;
    pf_soundChannel* findActive(pf_channel channel) const;
    void refresh(pf_soundChannel& channel);
    void release(pf_soundChannel& channel);
    // mayRewind: the end of the file starts the next pass if the loop count
    // asks for one; without it the end only stops the queue for now.
    bool queueStreamBlock(pf_soundChannel& channel, unsigned buffer, bool mayRewind);
    void updateStream(pf_soundChannel& channel);
    void updateLoops(pf_soundChannel& channel);
    void openOutput();
    void runSilentMix();
    static void outputCallback(void* user, uint8_t* stream, int length);

    void* m_device;
    void* m_context;
    uint32_t m_output;
    bool m_outputStarted;
    float m_rolloffScale;
    std::vector<std::unique_ptr<pf_soundChannel>> m_channels;
    std::vector<std::unique_ptr<pf_sound>> m_sounds;
    std::vector<std::unique_ptr<pf_soundFilter>> m_filters;
    std::vector<pf_soundFilter*> m_chain;
    std::mutex m_mixLock;
    std::chrono::steady_clock::time_point m_silentClock;
    std::vector<float> m_silentBuffer;
};
