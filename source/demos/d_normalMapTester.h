#pragma once

#include "demos/d_tool.h"

// "Normal Map Tester": shows a picture lit through its normal map.
class d_normalMapTester : public d_tool
{
public:
    d_normalMapTester();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;
};
