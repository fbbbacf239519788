#pragma once

#include "demos/d_menuStages.h"

class d_menuPainter;

// The keys of one frame that the menu screens answer to, by their key-down
// edge; confirm is Enter or Space.
struct d_menuKeys
{
    bool up, down, left, right, confirm, escape;
};

// A change of stage that a screen asks for; stage -1 for none.
struct d_menuRequest
{
    int stage;
    int duration;
};

// The menu screens of rows (d_menuScreenTable): the selection on each, what
// the keys do to the selected row, and how the rows are drawn. Values live
// in the configuration store and are read every frame for drawing.
class d_menuScreens
{
public:
    d_menuScreens();

    // Every screen starts on its first row.
    void reset();
    // Entering a choice screen starts it on its first row again.
    void enter(int stage);
    // The stage's keys; Up and Down still move the selection during a
    // transition, except on a choice screen, but nothing else happens.
    d_menuRequest update(int stage, const d_menuKeys& keys, bool inTransition);
    // Heading, rows with their values, then the title and the notice; false
    // for a stage without rows.
    bool render(int stage, d_menuPainter& painter) const;

private:
    int m_selections[d_menuStages::stageCount];
};
