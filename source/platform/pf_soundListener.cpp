/*
 * Passes the listener and the global 3D settings to OpenAL, turning vectors between the two
 * coordinate systems by negating z. The calls need an open context and refuse to work without one.
 */
#include "platform/pf_soundSystem.h"

#include "platform/pf_result.h"
#include "platform/pf_soundObjects.h"

#include <AL/al.h>

// The game's sound space is left-handed; OpenAL's is right-handed.
void toOpenAL(const pf_vector3& v, ALfloat* out)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

int pf_soundSystem::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    if (!m_context)
        return pf_audioUninitialized;
    if (dopplerScale < 0.0f || distanceFactor <= 0.0f || rolloffScale < 0.0f)
        return pf_audioInvalidParam;
    // Doppler scale and speed of sound belong to the OpenAL context. At 100 units per metre the
    // speed becomes 34330 units per second, matching velocities given in units.
    alDopplerFactor(dopplerScale);
    // distanceFactor is units per metre; sound travels 343.3 m/s.
    alSpeedOfSound(343.3f * distanceFactor);
    // OpenAL has rolloff per source and not per context, so the scale is kept here.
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
    // OpenAL takes both directions in one array of six floats, forward first, then up.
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
