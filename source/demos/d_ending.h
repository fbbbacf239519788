#pragma once

#include "demos/d_baseDemo.h"

class g_effect;
class g_font;

// "Ending": how many treasure chests the hero escaped with, then the credits.
class d_ending : public d_baseDemo
{
public:
    d_ending();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    g_effect* m_effect;
    unsigned m_startTime;
    g_font* m_font;
};
