#pragma once

#include "demos/d_tool.h"

// "Barrier Editor": draws a barrier piece's collision segments over its picture.
class d_barrierEditor : public d_tool
{
public:
    d_barrierEditor();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;
};
