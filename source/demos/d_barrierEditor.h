#pragma once

#include <vector>

#include "demos/d_pieceEditor.h"
#include "maths/vector2.h"

class g_mesh;

// "Barrier Editor": draws a barrier piece's collision segments over its
// picture and writes them as a barrier file, which it also opens again.
class d_barrierEditor : public d_pieceEditor
{
public:
    // One collision segment in the picture's pixels.
    struct segment
    {
        vector2 start;
        vector2 end;
    };

    d_barrierEditor();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    void handleMouse();
    // The nearest segment closer than 10 pixels, the earlier on a tie; -1 for none.
    int nearestSegment(const vector2& p) const;
    void clearSegments();
    void drawMarkers();
    void drawMarker(g_mesh* mesh, const vector2& p);
    // The file commands; false when the program ends.
    bool newBarrier();
    void save();
    bool load();
    void read(std::istream& in);

    std::vector<segment> m_segments;
    int m_selected;
    g_mesh* m_greenPointMesh;
    g_mesh* m_redPointMesh;
    bool m_showBarriers;
};
