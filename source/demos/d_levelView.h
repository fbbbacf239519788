#pragma once

class l_level;
class l_player;

// The running level and its hero, as a playable level holds them between a
// setup and the next shutdown (null outside): what a tool or a test looks at
// while the game runs. The level gives its objects only to a caller that may
// change them, so the view is not const.
struct d_levelView
{
    l_level* level;
    l_player* hero;
};
