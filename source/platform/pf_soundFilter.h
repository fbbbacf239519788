#pragma once

#include <memory>

// The seven effect filters that can sit on the mixed output, in series.
enum pf_soundFilterType
{
    pfFilterLowpass = 0,
    pfFilterHighpass,
    pfFilterEcho,
    pfFilterFlange,
    pfFilterDistortion,
    pfFilterChorus,
    pfFilterParameq,
    pfFilterTypeCount
};

// One filter working in place on interleaved stereo float frames.
class pf_soundFilter
{
public:
    virtual ~pf_soundFilter() {}
    virtual void process(float* frames, int count) = 0;
    // Forgets the filter's history, so a filter switched on again starts clean.
    virtual void reset() = 0;
};

// A filter of the given type with its default parameters; null for an
// unknown type.
std::unique_ptr<pf_soundFilter> pf_createSoundFilter(int type, int sampleRate);
