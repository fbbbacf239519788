#include "platform/pf_device.h"

#include <SDL.h>

#include "platform/pf_window.h"

// Device loss (a full-screen window put away, or forced by tests), the failures
// tests inject, and the reset that brings the device back.

pf_result pf_device::checkLoss()
{
    bool lost = m_forcedLoss;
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
    if (m_forcedLoss && m_forcedLostAnswers > 0 && --m_forcedLostAnswers == 0)
    {
        // This is the last lost answer; the next query finds it back.
        m_lossState = stateLost;
        m_forcedLoss = false;
        return pf_errDeviceLost;
    }
    return checkLoss();
}

void pf_device::forceLoss(int lostAnswers)
{
    m_forcedLoss = lostAnswers != 0;
    m_forcedLostAnswers = lostAnswers;
    if (m_forcedLoss)
        m_lossState = stateLost;
}

void pf_device::failNextPresent(pf_result code) { m_failPresent = code; }
void pf_device::failNextReset(pf_result code) { m_failReset = code; }
void pf_device::failNextCreate(pf_result code) { m_failCreate = code; }

bool pf_device::takeCreateFailure(pf_result& code)
{
    if (m_failCreate == pf_ok)
        return false;
    code = m_failCreate;
    m_failCreate = pf_ok;
    return true;
}

pf_result pf_device::reset(const pf_presentParameters& parameters)
{
    if (!m_context)
        return pf_errInvalidCall;
    record("reset");
    if (m_failReset != pf_ok)
    {
        pf_result code = m_failReset;
        m_failReset = pf_ok;
        return code;
    }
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
