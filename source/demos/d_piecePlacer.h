#pragma once

#include "demos/d_levelTool.h"

// The words and layer of one placing tool.
struct d_placerTexts
{
    const char* loading;   // Debug, before the piece's dialog
    const char* title;     // the dialog's title
    const char* failed;    // Error, when the chosen file does not load
    const char* placing;   // Debug, on the drop
    const char* clearing;  // Debug, on Delete
};

// Places pieces from files into one layer of a level: the middle button
// loads a piece and carries it with the pointer, the right button drops it,
// Delete clears the layer. The barrier placer, the foreground editor and the
// object placer differ only by their layer, rules and words.
class d_piecePlacer : public d_levelTool
{
public:
    enum layer { barrierLayer, foregroundLayer, objectLayer };

    d_piecePlacer(layer which, const d_toolTexts& texts, const d_levelToolTexts& levelTexts,
                  const d_levelToolRules& rules, const d_placerTexts& placerTexts);

protected:
    void resetSelection() override { m_carried = -1; }
    bool ownCommands() override;

private:
    bool add(const char* file, float x, float y);
    int count() const;
    void move(int index, const vector2& to);
    void clear();
    // Where a piece goes: its top-left corner under the pointer.
    vector2 carryPoint() const;

    const layer m_layer;
    const d_placerTexts& m_placerTexts;
    // Index of the carried piece in its layer; -1 while none is carried.
    int m_carried;
};
