#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "maths/rect.h"

class p_body;

// The bodies active at the start of a step's pair phases, by collision group
// and ordered by the left edge of their bounds, so a body finds the partners
// whose bounds a box reaches without visiting every body of the group. The
// bounds stay fixed for the rest of the step and bodies only drop out of
// activity, so one build serves the swept phase and every solver pass.
class p_pairIndex
{
public:
    p_pairIndex();

    void build(const std::vector<std::unique_ptr<p_body>>& bodies);
    // List positions above `after` of the bodies of body i's partner group
    // whose bounds overlap the box, in list order. Empty when body i's group
    // meets no other.
    const std::vector<size_t>& find(const std::vector<std::unique_ptr<p_body>>& bodies, size_t i, size_t after,
                                    const rect& box);

private:
    static const int groupSlots = 6;
    struct group
    {
        std::vector<std::pair<float, size_t>> byLeftEdge;
        float widest;
    };
    group m_groups[groupSlots];
    std::vector<size_t> m_found;
};
