#pragma once

// The game's own demo list with its three playable levels made as test
// subclasses that show their running level and hero, so a test can read or
// move them while the game runs exactly its own demos.

#include "demos/d_baseDemo.h"
#include "demos/d_gameDemos.h"
#include "demos/d_level1.h"
#include "demos/d_level2.h"
#include "demos/d_sampleLevel.h"

#include <memory>
#include <typeinfo>
#include <vector>

class l_level;
class l_player;

// A playable level as the tests see it, between its setup and its shutdown.
class observedLevel
{
public:
    virtual ~observedLevel() = default;
    virtual l_level* getLevel() = 0;
    // Made and owned by the level; null outside a setup.
    virtual l_player* getHero() = 0;
};

template <class playable>
class observed : public playable, public observedLevel
{
public:
    l_level* getLevel() override { return &this->m_level; }
    l_player* getHero() override { return this->m_mainPlayer; }
};

// What the last call of makeObservedDemos made, in the game's order; the
// game deletes them at its shutdown.
inline std::vector<d_baseDemo*> observedDemos;

// An entry of exactly this type becomes its observed twin.
template <class playable>
void observeEntry(std::unique_ptr<d_baseDemo>& demo)
{
    const d_baseDemo& made = *demo;
    if (typeid(made) != typeid(playable))
        return;
    demo.reset();
    demo = std::make_unique<observed<playable>>();
}

// A demo maker for the game object: the game's own list, the three playable
// levels in it observed.
inline bool makeObservedDemos(std::vector<std::unique_ptr<d_baseDemo>>& demos)
{
    observedDemos.clear();
    if (!d_makeGameDemos(demos))
        return false;
    for (std::unique_ptr<d_baseDemo>& demo : demos)
    {
        observeEntry<d_level1>(demo);
        observeEntry<d_level2>(demo);
        observeEntry<d_sampleLevel>(demo);
        observedDemos.push_back(demo.get());
    }
    return true;
}
