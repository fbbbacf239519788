#pragma once

#include "demos/d_tool.h"

// "Object Editor": builds a loose object from particles and joints over its picture.
class d_objectEditor : public d_tool
{
public:
    d_objectEditor();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;
};
