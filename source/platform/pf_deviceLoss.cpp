#include "platform/pf_device.h"

#include <SDL.h>

#include "platform/pf_deviceObjects.h"
#include "platform/pf_deviceRecording.h"
#include "platform/pf_window.h"

// Device loss (a full-screen window put away, or forced by a test's seams),
// the failures tests inject, and the reset that brings the device back.

namespace
{
int forcedLostAnswers()
{
    pf_testSeams* seams = pf_installedTestSeams();
    return seams ? seams->forcedLostAnswers() : 0;
}
} // namespace

pf_result injectedFailure(pf_deviceCall call)
{
    pf_testSeams* seams = pf_installedTestSeams();
    return seams ? seams->failDeviceCall(call) : pf_ok;
}

pf_result pf_device::checkLoss()
{
    bool lost = forcedLostAnswers() != 0;
    if (!lost && !m_parameters.windowed && m_window)
        lost = m_window->isMinimised() || !m_window->isForeground();
    if (lost)
        m_lossState = stateLost;
    else if (m_lossState == stateLost)
        m_lossState = stateNotReset;
    if (m_lossState == stateLost)
        return pf_errDeviceLost;
    if (m_lossState == stateNotReset)
        return pf_errDeviceNotReset;
    return pf_ok;
}

pf_result pf_device::testCooperativeLevel()
{
    if (!m_context)
        return pf_errInvalidCall;
    if (forcedLostAnswers() > 0)
    {
        // Answered lost even when it is the last forced answer; the next
        // query finds the device back, not reset.
        pf_installedTestSeams()->takeLostAnswer();
        m_lossState = stateLost;
        return pf_errDeviceLost;
    }
    return checkLoss();
}

pf_result pf_device::reset(const pf_presentParameters& parameters)
{
    if (!m_context)
        return pf_errInvalidCall;
    pf_recordDraw("reset");
    pf_result failure = injectedFailure(pf_deviceCallReset);
    if (failure != pf_ok)
        return failure;
    if (checkLoss() == pf_errDeviceLost)
        return pf_errDeviceLost;
    if (m_defaultPoolCount > 0 || parameters.backBufferWidth <= 0 || parameters.backBufferHeight <= 0)
        return pf_errInvalidCall;

    // The back buffer is rebuilt with the (possibly new) size and format.
    m_parameters = parameters;
    freeBackBuffer();
    pf_result result = makeBackBuffer();
    if (pf_failed(result))
        return result;
    m_window->setBackBufferSize(parameters.backBufferWidth, parameters.backBufferHeight);
    SDL_GL_SetSwapInterval(parameters.vsync ? 1 : 0);
    m_target = m_backBuffer;
    bindTarget(m_backBuffer);
    for (pf_texture*& t : m_bound)
        t = nullptr;
    m_feedbackCopyValid = false;
    m_inScene = false;
    m_lossState = stateOk;
    return pf_ok;
}
