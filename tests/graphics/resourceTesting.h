#pragma once

// Shared by the surface and mesh tests: the display's device, on which
// surfaces and meshes are made directly, and counts of logged messages.

#include <string>

#include "graphics/displayFixture.h"
#include "platform/pf_messageBox.h"

inline int countLogged(const char* type, const std::string& message)
{
    int n = 0;
    for (const std::string& m : messagesOfType(type))
        n += m == message ? 1 : 0;
    return n;
}

class resourceTest : public displayTest
{
protected:
    void SetUp() override
    {
        // The log's offer to show itself after an Error is recorded, not shown.
        pf_recordMessageBoxes(pf_resultNo);
        displayTest::SetUp();
        createDisplay();
        baselinePoolCount = device->getDefaultPoolCount();
    }

    // Render targets and buffers alive beyond what the display itself holds.
    int poolCount() const { return device->getDefaultPoolCount() - baselinePoolCount; }

    int baselinePoolCount = 0;
};
