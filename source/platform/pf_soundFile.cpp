/*
 * Decodes sound files to 16-bit samples through libsndfile and writes new ones. open fixes the
 * output layout that read follows; when it differs from the file's, read goes through m_scratch
 * and averages the channels. readAll is a loop over read, and both advance the same position in
 * the file, which rewind sets back to the start. write is static and shares no state with an open
 * file.
 */
#include "platform/pf_soundFile.h"

#include "platform/pf_result.h"

#include <sndfile.h>

#include <vector>

pf_soundFile::pf_soundFile() : m_file(nullptr), m_fileChannels(0), m_outChannels(0), m_sampleRate(0), m_frames(0)
{
}

pf_soundFile::~pf_soundFile()
{
    close();
}

int pf_soundFile::open(const std::string& path, bool forceMono)
{
    // Frees any earlier file, so one object can open several in turn; after a failed open it is
    // left closed, with its counts at 0.
    close();
    SF_INFO info = {};
    m_file = sf_open(path.c_str(), SFM_READ, &info);
    if (!m_file)
    {
        // With no handle to ask, libsndfile keeps the error of the failed open under a null one.
        int error = sf_error(nullptr);
        return error == SF_ERR_UNRECOGNISED_FORMAT || error == SF_ERR_UNSUPPORTED_ENCODING ? pf_audioFormat
                                                                                            : pf_audioFileNotFound;
    }
    if (info.channels < 1 || info.samplerate < 1)
    {
        close();
        return pf_audioFormat;
    }
    // Floats beyond full scale clip instead of wrapping round.
    sf_command(m_file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    m_fileChannels = info.channels;
    // A stereo file stays at 2 unless forceMono is set; a 6-channel file becomes 1.
    m_outChannels = (forceMono || info.channels > 2) ? 1 : info.channels;
    m_sampleRate = info.samplerate;
    m_frames = info.frames;
    return pf_audioOk;
}

void pf_soundFile::close()
{
    if (m_file)
        sf_close(m_file);
    m_file = nullptr;
    m_fileChannels = m_outChannels = m_sampleRate = 0;
    m_frames = 0;
}

int64_t pf_soundFile::read(int16_t* out, int64_t maxFrames)
{
    if (!m_file || maxFrames <= 0)
        return 0;
    if (m_outChannels == m_fileChannels)
        return sf_readf_short(m_file, out, maxFrames);

    // Mix down: the average of the file's channels.
    m_scratch.resize(static_cast<size_t>(maxFrames) * m_fileChannels);
    int64_t got = sf_readf_short(m_file, m_scratch.data(), maxFrames);
    for (int64_t f = 0; f < got; ++f)
    {
        int sum = 0;
        for (int c = 0; c < m_fileChannels; ++c)
            sum += m_scratch[f * m_fileChannels + c];
        // The int sum leaves room beyond 16 bits: 30000 and 20000 add up to 50000 and give 25000.
        out[f] = static_cast<int16_t>(sum / m_fileChannels);
    }
    return got;
}

bool pf_soundFile::rewind()
{
    return m_file && sf_seek(m_file, 0, SEEK_SET) == 0;
}

// Decoding starts at the current position, so frames already taken by read are not in the result.
int pf_soundFile::readAll(std::vector<int16_t>& out)
{
    out.clear();
    if (!m_file)
        return pf_audioUninitialized;
    // The frame count is a hint only (mp3 reports an estimate), so read in
    // chunks until the decoder stops.
    const int64_t chunk = 16384;
    if (m_frames > 0)
        out.reserve(static_cast<size_t>(m_frames) * m_outChannels);
    std::vector<int16_t> block(static_cast<size_t>(chunk) * m_outChannels);
    for (;;)
    {
        int64_t got = read(block.data(), chunk);
        if (got <= 0)
            break;
        out.insert(out.end(), block.begin(), block.begin() + got * m_outChannels);
    }
    // read gives 0 or less for both the end and a failure, so the decoder's error state tells them
    // apart.
    if (sf_error(m_file) != SF_ERR_NO_ERROR || out.empty())
        return pf_audioFileBad;
    // The exact count replaces the header's figure in getFrames.
    m_frames = static_cast<int64_t>(out.size()) / m_outChannels;
    return pf_audioOk;
}

int pf_soundFile::write(const std::string& path, const std::vector<int16_t>& samples, int channels, int sampleRate,
                        fileType type)
{
    // channels is tested before it divides; 5 samples for 2 channels are refused as a broken
    // frame.
    if (channels < 1 || sampleRate < 1 || samples.empty() || samples.size() % channels != 0)
        return pf_audioInvalidParam;
    SF_INFO info = {};
    info.channels = channels;
    info.samplerate = sampleRate;
    switch (type)
    {
    case typeOgg:
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        break;
    case typeMp3:
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        break;
    default:
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        break;
    }
    if (!sf_format_check(&info))
        return pf_audioFormat;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return pf_audioFileNotFound;
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    sf_count_t written = 0;
    if (type == typeMp3)
    {
        // libsndfile's stereo MP3 writer for 16-bit samples hands the encoder
        // a buffer only partly filled, so the file came out different (and
        // noisy) on every run; its 32-bit path passes the samples straight on.
        std::vector<int> wide(samples.begin(), samples.end());
        // Moves each sample to the top of the 32-bit range: -32768 becomes -2147483648, which
        // still fits.
        for (int& v : wide)
            v *= 65536;
        written = sf_writef_int(file, wide.data(), frames);
    }
    else
    {
        written = sf_writef_short(file, samples.data(), frames);
    }
    // Closing can still write buffered data, so its result counts towards success.
    int closed = sf_close(file);
    return written == frames && closed == 0 ? pf_audioOk : pf_audioFileBad;
}
