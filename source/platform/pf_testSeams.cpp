/*
 * Holds the one installed seam and the neutral defaults of its hooks. A default declines or
 * reports nothing forced, so a test overrides just the hooks it needs and the rest behave as if no
 * seam were there.
 */
#include "platform/pf_testSeams.h"

namespace
{
// Not owned: nothing here deletes it, so whoever installs a seam keeps it alive until another or
// null replaces it.
pf_testSeams* installed = nullptr;
}

pf_testSeams::~pf_testSeams() {}

bool pf_testSeams::answerMessageBox(bool, const char*, const char*, pf_messageBoxButtons, int&)
{
    return false;
}

bool pf_testSeams::answerFileDialog(std::string&)
{
    return false;
}

bool pf_testSeams::takeProgramStart(const std::string&, const std::vector<std::string>&, bool&)
{
    return false;
}

bool pf_testSeams::keepsTime()
{
    return false;
}

uint64_t pf_testSeams::readClock()
{
    return 0;
}

void pf_testSeams::sleep(uint32_t) {}

// The refusal is the return value, not a time of 0, since 0 is a valid fixed frame time.
bool pf_testSeams::fixesFrameTime(double&)
{
    return false;
}

bool pf_testSeams::answerShaderProbe(bool&, pf_graphicsResult&, unsigned&)
{
    return false;
}

bool pf_testSeams::inputInBackground()
{
    return false;
}

unsigned pf_testSeams::forcedInputLosses(pf_inputDeviceKind)
{
    return 0;
}

pf_graphicsResult pf_testSeams::failDeviceCall(pf_deviceCall)
{
    return pf_gfxOk;
}

int pf_testSeams::forcedLostAnswers()
{
    return 0;
}

void pf_testSeams::takeLostAnswer() {}

pf_startupStep pf_testSeams::failingStartupStep()
{
    return pf_startupNone;
}

unsigned pf_testSeams::frameLimit()
{
    return 0;
}

std::string pf_testSeams::captureFile()
{
    return "";
}

std::string pf_testSeams::firstDemo()
{
    return "";
}

bool pf_testSeams::recordsDraws()
{
    return false;
}

void pf_testSeams::recordDraw(const std::string&) {}

void pf_installTestSeams(pf_testSeams* seams)
{
    installed = seams;
}

pf_testSeams* pf_installedTestSeams()
{
    return installed;
}
