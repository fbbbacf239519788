/*
 * Quarter turns, and projection as a fraction of the target vector.
 */
#include "maths/vector2.h"

vector2 vector2::rotatedMinus90() const { return vector2(y, -x); }
vector2 vector2::rotatedPlus90() const { return vector2(-y, x); }

// (3, 4) onto (10, 0) gives 30 / 100 = 0.3; a zero target gives 0 instead of dividing by zero.
float vector2::projectionFactor(const vector2& onto) const
{
    float lengthSq = onto.lengthSquared();
    if (lengthSq == 0.0f)
        return 0.0f;
    return dot(onto) / lengthSq;
}
