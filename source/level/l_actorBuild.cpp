/*
 * Holds the name tables for an actor's build and reads the three indices from an actor file. The
 * same counts size the tables and limit what read() accepts, so an index that was read always has
 * a name.
 */
#include "level/l_actorBuild.h"

#include "physics/p_tokenReader.h"

namespace
{
const char* const genderNames[l_actorBuild::genderCount] = {"Male", "Female"};
const char* const weightNames[l_actorBuild::weightCount] = {"Slim", "Average", "Heavy"};
const char* const heightNames[l_actorBuild::heightCount] = {"Tiny", "Short", "Average", "Tall"};

// The count is deduced from the array, so the bound follows the table: height 3 gives "Tall",
// while 4 or -1 gives "".
template <int count> const char* nameOf(const char* const (&names)[count], int index)
{
    return index >= 0 && index < count ? names[index] : "";
}
}

const char* l_actorBuild::genderName(int gender)
{
    return nameOf(genderNames, gender);
}

const char* l_actorBuild::weightName(int weight)
{
    return nameOf(weightNames, weight);
}

const char* l_actorBuild::heightName(int height)
{
    return nameOf(heightNames, height);
}

l_actorBuild l_actorBuild::read(p_tokenReader& reader)
{
    l_actorBuild build;
    reader.expect("gender", "Unexpected identifier. Expecting gender.");
    // nextCount() takes the highest index allowed, hence the minus 1; the ranges in the messages
    // are typed by hand and must follow the counts.
    build.gender = reader.nextCount(genderCount - 1, "Invalid gender in actor file. Expecting 0 or 1.");
    reader.expect("weight", "Unexpected identifier. Expecting weight.");
    build.weight = reader.nextCount(weightCount - 1, "Invalid weight in actor file. Expecting 0 to 2.");
    reader.expect("height", "Unexpected identifier. Expecting height.");
    build.height = reader.nextCount(heightCount - 1, "Invalid height in actor file. Expecting 0 to 3.");
    return build;
}
