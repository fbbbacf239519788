#pragma once

#include "demos/d_tool.h"
#include "level/l_level.h"
#include "maths/vector2.h"
#include "physics/p_scene.h"

// The words a level tool logs in its own name.
struct d_levelToolTexts
{
    const char* creatingScene;   // Debug, before the scene
    const char* creatingLevel;   // Debug, before a new level
    const char* destroyingLevel; // Debug, at shut-down
    const char* loadFailed;      // Error, when F3's level does not read
};

// Where the six level tools differ in the frame they share.
struct d_levelToolRules
{
    bool barrierTree;         // the scene's barrier quadtree
    bool unclampCamera;       // the view may leave the level's bounds
    bool mainLight;           // the main light is set up and follows the pointer
    bool lightAgainAfterOpen; // the configured light again after F3
    bool originAfterOpen;     // F3 shows the world origin at the top left
    bool arrowsNeedBoth;      // arrows stop only while Shift and Control are both held
    bool heldScrolling;       // F, H, T, G scroll while held
    bool updatePaused;        // the level update only moves camera, cursor and effects
    bool canSave;             // S saves
};

// The frame every tool that edits a whole level is built on: its own level
// over its own scene, the view scrolled by the keyboard with its top-left
// corner at the scroll offset, the main light on the pointer, and new, open
// and save through the level.
class d_levelTool : public d_tool
{
public:
    d_levelTool(const d_toolTexts& texts, const d_levelToolTexts& levelTexts, const d_levelToolRules& rules);

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

    // The set-up steps, for a tool whose own order differs.
    bool createScene();
    bool createLevel();
    void setupMainLight();

    // The tool's own parts; each false ends what it is part of.
    virtual bool makeLevel();        // the level that set-up and F2 make
    virtual bool setupOwn() { return true; }
    virtual void resetSelection() {}
    virtual bool ownCommands() { return true; } // false: the frame ends
    virtual void drawOverlays() {}
    virtual void drawReadouts() {}
    virtual void shutdownOwn() {}
    // F2; false when the program is ending.
    virtual bool newLevel();
    // True while the arrows scroll (the tool may use them otherwise).
    virtual bool arrowsScroll() const;

    // The world point under the pointer: pointer plus scroll offset.
    vector2 pointerInWorld() const;
    // The world point under the pointer as the camera last placed the view,
    // each coordinate rounded down: where the main light and cursor go.
    vector2 pointerTarget() const;
    void pointer(int& x, int& y) const;

    l_level m_level;
    p_scene m_scene;
    vector2 m_scroll;

private:
    bool openLevel();
    void saveLevel();
    void scroll();
    void followPointer();
    void draw();

    const d_levelToolTexts& m_levelTexts;
    const d_levelToolRules& m_rules;
};
