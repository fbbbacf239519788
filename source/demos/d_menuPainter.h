#pragma once

#include "demos/d_menuStages.h"

class g_display;
class g_effect;
class g_font;
class g_mesh;
class g_renderSystem;
class g_surface;

// What the main menu draws with: its effect, three fonts, the unit quad,
// the two 800 by 600 stage pictures, the landscape and the clouds; and the
// strokes every stage is made of (text, rows with their selection bar, the
// moving sky, the flash, a stage picture placed by a transition).
class d_menuPainter
{
public:
    enum font
    {
        firstFont = 0,   // "font_tm"
        secondFont = 1,  // "font_tm2", the selected row
        thirdFont = 2    // "font_tm3", the title
    };

    d_menuPainter();

    // Makes everything, each after its Debug event; false after the Error
    // of the first that fails (what was made stays for release).
    bool create(g_renderSystem* renderSystem, g_display* display);
    // Gives back everything made, each after its Debug event.
    void release();

    g_surface* currentStagePicture() const { return m_currentStageSurface; }
    g_surface* nextStagePicture() const { return m_nextStageSurface; }

    // A stage's scene on target (null for the back buffer), cleared to grey.
    void beginStage(g_surface* target, unsigned char grey);
    // The scene that blends the two stage pictures on the back buffer.
    void beginComposite();
    void endScene();

    // now is the frame's time stamp, which drifts the clouds.
    void landscape(unsigned now);
    void clouds(unsigned now);
    void lightning(float alpha);
    // Text from here on (after the landscape's pass).
    void startText();
    void text(font which, const char* text, float x, float y, unsigned char r, unsigned char g, unsigned char b);
    // A menu row: the selected one in the second font and brighter, with
    // the selection bar under it when withBar.
    void row(const char* text, float x, float y, bool selected, bool withBar);
    // "Ostvallenmir" over the menu screens.
    void title();
    // The settings screens' word that changes wait for the next start.
    void notice();
    void stagePicture(g_surface* picture, const d_menuStages::quadPlacement& quad);

private:
    bool createFonts();
    bool createPictures();
    void selectionBar(float y);
    void setTextureShift(unsigned now);
    void quad(float x, float y, float width, float height, float alpha);

    g_renderSystem* m_renderSystem;
    g_display* m_display;
    g_effect* m_effect;
    g_font* m_fonts[3];
    g_mesh* m_quad;
    g_surface* m_currentStageSurface;
    g_surface* m_nextStageSurface;
    g_surface* m_landscape;
    g_surface* m_clouds;
};
