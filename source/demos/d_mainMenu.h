#pragma once

#include "audio/a_audioCore.h"
#include "demos/d_baseDemo.h"

class g_effect;
class g_font;
class g_mesh;
class g_surface;

// "Main Menu": the title sequence, the main screen, the settings screens and
// the choice of difficulty, as one machine of stages. A change of stage is a
// timed transition in which both stages run and are blended; behind every
// screen a storm goes on.
class d_mainMenu : public d_baseDemo
{
public:
    enum stage
    {
        stageSplash1 = 0,
        stageSplash2 = 1,
        stageTitle = 2,
        stageMain = 3,
        stageConfig = 4,
        stageCredits = 5,
        stageBlack = 6,
        stageLoading = 7,
        stageRunAway = 8,
        stageGraphics = 9,
        stageInput = 10,
        stageAudio = 11,
        stageDifficulty = 12
    };

    // Where and how opaque a transition draws one stage's picture.
    struct quadPlacement
    {
        float x, y, width, height, alpha;
    };

    d_mainMenu();

    // The quad of a stage going out (incoming false) or coming in by this
    // transition type at t (0 to 1); false for a type that draws nothing.
    static bool transitionQuad(int type, bool incoming, float t, quadPlacement& out);

    int getCurrentStage() const { return m_currentStage; }
    int getNextStage() const { return m_nextStage; }
    int getTransitionDuration() const { return m_transitionDuration; }
    unsigned getTransitionStart() const { return m_transitionStart; }
    int getMainSelection() const { return m_mainSelection; }
    int getDifficultyChoice() const { return m_difficultyChoice; }
    // The selection of the config, graphics, input or audio screen.
    int getScreenSelection(int screen) const;
    audioChannel getWindyChannel() const { return m_windyChannel; }

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    void changeStage(int next, int incomingType, int outgoingType, int duration);
    void enterStage(int stage);
    void updateStage(int stage, bool inTransition);
    void updateSplash(int stage, bool inTransition, unsigned standsFor, int next, int duration);
    void updateMainScreen(bool inTransition);
    void updateLightning();
    void updateThunder();
    void playThunder(int choice);
    void startWindyLoop();
    // A volume fade of the leaving stages; true when no transition runs.
    bool fadeAndSettle(float perSecond, bool inTransition);
    bool loadSound(const char* debugText, const char* key, const char* errorText, int& slot);

    // The settings and difficulty screens (d_mainMenuSettings.cpp).
    void updateConfigScreen(bool inTransition);
    void updateGraphicsScreen(bool inTransition);
    void updateInputScreen(bool inTransition);
    void updateAudioScreen(bool inTransition);
    void updateDifficultyScreen(bool inTransition);
    void setDefaults();
    void renderConfigScreen();
    void renderGraphicsScreen();
    void renderInputScreen();
    void renderAudioScreen();
    void renderDifficultyScreen();
    void renderRow(const char* text, float x, float y, bool selected, bool withBar);
    void renderSettingsFrame();

    // Drawing (d_mainMenuDrawing.cpp).
    void renderStage(int stage, g_surface* target);
    void renderLine(int stage);
    void renderTransition();
    void renderLandscape();
    void renderClouds();
    void renderLightning();
    void renderSelectionBar(float y);
    void renderQuad(float x, float y, float width, float height, float alpha);
    void setTextureShift();

    bool pressed(unsigned char key) const;
    bool released(unsigned char key) const;
    unsigned now() const;

    g_effect* m_effect;
    int m_currentStage;
    int m_nextStage;
    int m_incomingType;
    int m_outgoingType;
    int m_transitionDuration;
    unsigned m_transitionStart;
    g_surface* m_currentStageSurface;
    g_surface* m_nextStageSurface;
    int m_windSound;
    audioChannel m_windChannel;
    int m_thunderRumbleSound;
    audioChannel m_thunderRumbleChannel;
    int m_thunderSound;
    audioChannel m_thunderChannel;
    int m_windySound;
    audioChannel m_windyChannel;
    int m_rainLoopSound;
    audioChannel m_rainLoopChannel;
    int m_thunderSounds[3];
    g_surface* m_landscape;
    g_surface* m_clouds;
    unsigned m_stage0Entry;
    unsigned m_stage1Entry;
    unsigned m_stage2Entry;
    unsigned m_stage8Entry;
    int m_difficultyChoice;
    unsigned m_lastThunderTime;
    int m_thunderDelay;
    int m_nextThunderChoice;
    audioChannel m_randomThunderChannel;
    int m_mainSelection;
    unsigned m_lastFlashTime;
    int m_flashDelay;
    float m_flashAlpha;
    int m_configSelection;
    int m_graphicsSelection;
    int m_inputSelection;
    int m_audioSelection;
    g_mesh* m_quad;
    g_font* m_font;
    g_font* m_font2;
    g_font* m_font3;
};
