#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sf_private_tag;

// A sound file opened for decoding (wav, ogg, flac, mp3: whatever libsndfile
// reads). Frames come out as 16-bit samples, either in the file's own layout
// (mono or stereo) or mixed down to mono, which positioned sounds need.
class pf_soundFile
{
public:
    pf_soundFile();
    ~pf_soundFile();
    pf_soundFile(const pf_soundFile&) = delete;
    pf_soundFile& operator=(const pf_soundFile&) = delete;

    // A pf_audioResult. forceMono mixes every file down to one channel;
    // otherwise files of more than two channels are mixed down to mono too.
    int open(const std::string& path, bool forceMono);
    void close();

    int getChannels() const { return m_outChannels; }
    int getSampleRate() const { return m_sampleRate; }
    int64_t getFrames() const { return m_frames; }

    // Reads up to maxFrames frames into out (maxFrames * getChannels()
    // samples); returns the frames read, 0 at the end of the file.
    int64_t read(int16_t* out, int64_t maxFrames);
    bool rewind();

    // Decodes the whole file; a pf_audioResult.
    int readAll(std::vector<int16_t>& out);

    enum fileType
    {
        typeWav,
        typeOgg,
        typeMp3
    };
    // Writes interleaved 16-bit samples as a new file (the content generator
    // and the tests make their sounds with it); a pf_audioResult.
    static int write(const std::string& path, const std::vector<int16_t>& samples, int channels, int sampleRate,
                     fileType type);

private:
    sf_private_tag* m_file;
    int m_fileChannels;
    int m_outChannels;
    int m_sampleRate;
    int64_t m_frames;
    std::vector<int16_t> m_scratch;
};
