#pragma once

#include <vector>

#include "demos/d_baseDemo.h"

class g_effect;
class g_font;
class g_mesh;
class g_surface;

// The words a tool logs as it takes and gives back its effect and font, and
// the help block it draws: "Controls" at (helpX, helpY), then one line per
// command from helpY + 30 down, 15 apart.
struct d_toolTexts
{
    const char* name;            // demo name, also drawn at the top left
    const char* effectKey;       // configuration key of the effect file
    const char* creatingEffect;  // Debug, before the effect
    const char* creatingFont;    // Debug, before the font
    const char* destroyingFont;  // Debug, before the font is freed
    const char* freeingEffect;   // Debug, before the effect is freed
    float helpX;
    float helpY;
    std::vector<const char*> help;
};

// What every content tool shares: its effect and font, the clear colour,
// Escape back to the debug menu, its name and help block, and the open and
// save dialogs.
class d_tool : public d_baseDemo
{
public:
    explicit d_tool(const d_toolTexts& texts);

protected:
    static const int textPass = 1;

    // The effect (sized to the display) and the font; false after the one
    // Error that names what failed.
    bool createEffectAndFont();
    bool createToolEffect();
    bool createToolFont();
    // Each skipped when already given back; the pointers end null.
    void destroyToolFont();
    void destroyToolEffect();
    // A resource of the tool given back to the render system after its Debug
    // event; nothing for one already given back. The pointer ends null.
    void giveBack(g_surface*& surface, const char* event);
    void giveBack(g_mesh*& mesh, const char* event);

    // True when Escape was released this frame; the switch to the debug menu
    // is then requested and the caller's frame ends.
    bool leaveOnEscape();
    bool released(unsigned char key) const;
    bool held(unsigned char key) const;
    bool clicked(int button) const;

    // Clear to the tools' colour and begin the scene with the tool's effect.
    void beginDrawing();
    // The tool's name in red at (0, 0) and its help block, in the current pass.
    void drawNameAndHelp();
    void drawText(const char* text, float x, float y);

    // The dialogs with a one-entry filter. Whatever the user pressed or
    // clicked inside a dialog never reaches the tool as its own key or
    // button: the edges of this frame are dropped when it returns.
    bool askOpen(c_string& path, const char* title, const char* description, const char* pattern);
    bool askSave(c_string& path, const char* title, const char* description, const char* pattern);

    const d_toolTexts& m_texts;
    g_effect* m_effect;
    g_font* m_font;

private:
    void afterDialog();
};
