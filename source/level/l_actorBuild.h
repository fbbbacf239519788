#pragma once

class p_tokenReader;

// The build an actor file names: a gender, a weight and a height, each an
// index into its list of names. The actor and the actor creator share it, so
// the file reads and the names show the same everywhere.
struct l_actorBuild
{
    static const int genderCount = 2;
    static const int weightCount = 3;
    static const int heightCount = 4;

    // The names of an index; "" outside the list.
    static const char* genderName(int gender);
    static const char* weightName(int weight);
    static const char* heightName(int height);

    // Reads "gender", "weight" and "height" with their indices, as an actor
    // file starts; a bad word or index throws the reader's text.
    static l_actorBuild read(p_tokenReader& reader);

    int gender;
    int weight;
    int height;
};
