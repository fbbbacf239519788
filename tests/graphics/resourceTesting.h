#pragma once

// Shared by the surface and mesh tests: the display's device, on which
// surfaces and meshes are made directly, and counts of logged messages.

#include <string>

#include "graphics/displayFixture.h"
#include "platform/pf_messageBox.h"
#include "support/seams.h"

class resourceTest : public displayTest
{
protected:
    void SetUp() override
    {
        // The log's offer to show itself after an Error is recorded, not shown.
        recordMessageBoxes(pf_resultNo);
        displayTest::SetUp();
        createDisplay();
        baselinePoolCount = device->getDefaultPoolCount();
    }

    // Render targets and buffers alive beyond what the display itself holds.
    int poolCount() const { return device->getDefaultPoolCount() - baselinePoolCount; }

    int baselinePoolCount = 0;
};
