#pragma once

#include "demos/d_baseDemo.h"
#include "demos/d_menuPainter.h"
#include "demos/d_menuScreens.h"
#include "demos/d_menuStages.h"
#include "demos/d_menuStorm.h"

class g_surface;

// "Main Menu": the title sequence, the main screen, the settings screens and
// the choice of difficulty, as one machine of stages. A change of stage is a
// timed transition in which both stages run and are blended; behind every
// screen a storm goes on.
class d_mainMenu : public d_baseDemo
{
public:
    d_mainMenu();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    void openFirstStage();
    void changeStage(int next, int incomingType, int outgoingType, int duration);
    void enterStage(int stage);
    void updateStage(int stage, bool inTransition);
    void updateSplash(int stage, bool inTransition, unsigned standsFor, int next, int duration);
    void updateMainScreen(bool inTransition);
    void follow(const d_menuRequest& request);
    // A volume fade of the leaving stages; true when no transition runs.
    bool fadeAndSettle(float perSecond, bool inTransition);
    d_menuKeys keys() const;
    bool released(unsigned char key) const;
    unsigned now() const;

    // Drawing (d_mainMenuDrawing.cpp).
    void renderStage(int stage, g_surface* target);
    void renderLine(int stage);
    void renderTransition();

    d_menuStages m_stages;
    d_menuStorm m_storm;
    d_menuScreens m_screens;
    d_menuPainter m_painter;
};
