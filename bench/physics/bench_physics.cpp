// A level-sized physics scene stepped at a fixed 1/60 s: one player and N
// zombies walking on a floor of barriers in the quadtree, N deformable
// objects and 1.5 N projectiles in flight. N = 40 is a level's worst case
// (40 characters, 40 objects, 60 projectiles, 2000 barriers).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <fstream>
#include <string>

#include "core/c_config.h"
#include "demos/d_playableLevel.h"
#include "level/l_levelData.h"
#include "level/l_levelFile.h"
#include "physics/p_tokenReader.h"
#include "bench_clock.h"
#include "core/c_timer.h"
#include "physics/p_barrierTree.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"

namespace
{
const int barrierCount = 2000;
const float floorY = 1280.0f;
const float levelWidth = 24000.0f;
const vector2 characterScale(37.05f, 200.0f);

// One character in motion: step() drives the box and makes the skeleton follow it, so both must
// come from the same addWalker call.
struct walker
{
    p_skeleton* skeleton;
    p_particle* box;
    float speed;
};

struct shot
{
    p_particle* particle;
    vector2 origin;
    vector2 velocity;
};

class levelScene
{
public:
    levelScene(int zombies, bool useTree)
    {
        setConfigBool("collidePhysicsParticles", true);
        m_scene.create(useTree, vector2(0.0f, 1200.0f), 50.0f, 3, rect(-10000, -10000, 10000, 10000));
        // Half the barriers make the floor, the rest platforms and slopes above it.
        int floorPieces = barrierCount / 2;
        float piece = levelWidth / static_cast<float>(floorPieces);
        for (int i = 0; i < floorPieces; ++i)
        {
            float x = static_cast<float>(i) * piece + 0.0f;
            m_scene.createBarrier(vector2(x, floorY), vector2(x + piece, floorY), 0.6f, 0.2f);
        }
        for (int i = 0; i < barrierCount - floorPieces; ++i)
        {
            float x = static_cast<float>(i) * (levelWidth / static_cast<float>(barrierCount - floorPieces)) + 0.0f;
            float y = floorY - 250.0f - static_cast<float>(i % 5) * 150.0f;
            m_scene.createBarrier(vector2(x, y), vector2(x + 60.0f, y - static_cast<float>(i % 3) * 10.0f), 0.6f, 0.2f);
        }

        benchClock(1.0 / 60.0).step(m_timer, 0);
        addWalker(1000.0f, p_body::groupPlayerSkeleton, 110.0f);
        float spacing = (levelWidth - 2000.0f) / static_cast<float>(zombies);
        for (int i = 0; i < zombies; ++i)
            addWalker(2000.0f + spacing * static_cast<float>(i), p_body::groupZombieSkeletons,
                      i % 2 == 0 ? 30.0f : -30.0f);
        // The shots aim at the characters, so every one must be there.
        if (m_walkers.size() != static_cast<size_t>(zombies) + 1)
            return;

        for (int i = 0; i < zombies; ++i)
            addCrate(vector2(1200.0f + spacing * static_cast<float>(i), floorY - 60.0f));

        int shots = zombies * 3 / 2;
        for (int i = 0; i < shots; ++i)
        {
            // Shots fly at the character in front of them.
            const walker& target = m_walkers[1 + (i % zombies)];
            bool enemy = i % 2 == 1;
            vector2 origin = target.box->getPosition() + vector2(enemy ? 700.0f : -700.0f, -40.0f);
            addShot(origin, vector2(enemy ? -18.0f : 18.0f, -0.5f),
                    enemy ? p_body::groupEnemyProjectiles : p_body::groupPlayerProjectiles);
        }
        // Settle everyone on the floor.
        for (int i = 0; i < 60; ++i)
            step();
        ready = true;
    }

    // Set only at the end of the constructor; it stays false when a walker could not be made, and
    // levelStep then skips the run.
    bool ready = false;

    void step()
    {
        for (walker& w : m_walkers)
        {
            vector2 v = w.box->getVelocity();
            // Velocity counts units per step, so 110 a second becomes about 1.83. Only x is
            // forced; keeping v.y leaves falling and landing to the scene.
            w.box->setVelocity(vector2(w.speed / 60.0f, v.y));
            // 12.2 is the box's offset below the skeleton given in addWalker: 0.046 * 200 + 3.
            w.skeleton->setPosition(w.box->getPosition() - vector2(0.0f, 12.2f));
        }
        m_scene.update(&m_timer);
        for (shot& s : m_shots)
        {
            s.particle->takeDamage();
            vector2 travelled = s.particle->getPosition() - s.origin;
            // Starting finished shots over keeps the number in flight constant. 1400 is twice the
            // launch distance of 700, so a miss flies on well past its target; comparing squares
            // saves a root.
            if (s.particle->hasCollided() || travelled.lengthSquared() > 1400.0f * 1400.0f)
            {
                s.particle->setPosition(s.origin);
                s.particle->setVelocity(s.velocity);
            }
        }
    }

    int particleCount() const { return static_cast<int>(m_scene.getParticles().size()); }

private:
    void addWalker(float x, int group, float speed)
    {
        p_skeleton* skeleton = m_scene.createSkeleton("base/skeletons/humanoid.skel", characterScale);
        if (!skeleton)
            return;
        skeleton->setCollisionGroup(group);
        p_skeleton::animation* walk = skeleton->addAnimation("walk", 20, 0.8f, true);
        // Key poses at frames 0, 5, 10 and 15: points 7 to 10 shift 8 units in x at 5 and 15, and
        // are back at 0 and 10. They copy the particles' current positions, so they are taken
        // before the walker is moved to x. The skeleton needs at least 11 particles.
        for (int f = 0; f < 20; f += 5)
        {
            walk->frames[f].enabled = true;
            for (int j = 0; j < 11; ++j)
                walk->frames[f].points[j] = skeleton->getParticle(j)->getPosition() +
                                            vector2(j >= 7 ? static_cast<float>((f / 5) % 2) * 8.0f : 0.0f, 0.0f);
        }
        skeleton->setRagdoll(false);
        skeleton->playAnimation("walk", true);
        p_particle* box = skeleton->getBody()->addParticle(vector2(0.0f, 0.046f * 200.0f + 3.0f),
                                                           vector2(characterScale.x * 0.5f, characterScale.y * 0.5f),
                                                           1.0f, false, true);
        box->setBounciness(0.0f);
        box->setParticleCollision(false);
        skeleton->setPosition(vector2(x, floorY - 115.0f));
        box->setPosition(vector2(x, floorY - 100.5f));
        box->setVelocity(vector2(0.0f, 0.0f));
        m_walkers.push_back(walker{skeleton, box, speed});
    }

    void addCrate(vector2 at)
    {
        p_body* body = m_scene.createBody();
        body->setCollisionGroup(p_body::groupObjects);
        const vector2 corners[4] = {vector2(0, 0), vector2(40, 0), vector2(40, 40), vector2(0, 40)};
        for (const vector2& c : corners)
            body->addParticle(at + c, 5.0f, 1.0f, false, false);
        // The modulo closes the ring by joining corner 3 to corner 0. The sides take 60 where the
        // diagonals below take rigid, which brace the square against folding.
        for (int i = 0; i < 4; ++i)
            body->addJointByIndex(i, (i + 1) % 4, p_joint::currentDistance, 60.0f, 0);
        body->addJointByIndex(0, 2, p_joint::currentDistance, p_joint::rigid, 0);
        body->addJointByIndex(1, 3, p_joint::currentDistance, p_joint::rigid, 0);
    }

    void addShot(vector2 origin, vector2 velocity, int group)
    {
        p_body* body = m_scene.createBody();
        body->setCollisionGroup(group);
        body->setMaxIterations(1);
        p_particle* p = body->addParticle(origin, 0.0f, 1.0f, true, false);
        p->setDamage(10);
        p->setAffectedByDrag(false);
        p->setAffectedByGravity(false);
        p->setVelocity(velocity);
        m_shots.push_back(shot{p, origin, velocity});
    }

    p_scene m_scene;
    c_timer m_timer;
    std::vector<walker> m_walkers;
    std::vector<shot> m_shots;
};


void levelStep(benchmark::State& state)
{
    // Built before the timed loop, so loading and the 60 settling steps are not measured.
    levelScene level(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!level.ready)
    {
        state.SkipWithError("skeleton file unavailable: run from the game's folder");
        return;
    }

    for (auto _ : state)
        level.step();
    double particles = level.particleCount();
    state.counters["particles"] = particles;
    // The flags multiply the count by the iterations, divide by the time and invert the result,
    // giving time per particle per step: 1000 particles at 500 microseconds a step show 0.5
    // microseconds.
    state.counters["perParticle"] =
        benchmark::Counter(particles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
}

namespace
{
// A piece file's segments, placed at the piece's corner, into the scene.
bool addPieceBarriers(p_scene& scene, const l_levelPiece& piece)
{
    std::ifstream in(piece.file);
    if (!in.is_open())
        return false;
    try
    {
        p_tokenReader reader(in, "end");
        for (const char* key : {"width", "height", "surfaceMap", "normalMap"})
        {
            reader.expect(key, key);
            reader.next();
        }
        reader.expect("numBarriers", "numBarriers");
        int count = reader.nextInt();
        for (int i = 0; i < count; ++i)
        {
            reader.expect("barrier", "barrier");
            reader.next();
            float x1 = reader.nextFloat(), y1 = reader.nextFloat(), x2 = reader.nextFloat(), y2 = reader.nextFloat();
            scene.createBarrier(vector2(piece.x + x1, piece.y + y1), vector2(piece.x + x2, piece.y + y2), 0.6f, 0.2f);
        }
    }
    catch (const char*)
    {
        return false;
    }
    return true;
}

// How deep in the tree the cell is that lists the barrier; -1 when none does.
int cellDepth(const p_barrierTree::treeNode* node, const p_barrier* barrier)
{
    if (!node)
        return -1;
    const std::vector<p_barrier*>& own = node->getBarriers();
    if (std::find(own.begin(), own.end(), barrier) != own.end())
        return node->getDepth();
    for (int i = 0; i < 4; ++i)
    {
        int depth = cellDepth(node->getChild(i), barrier);
        if (depth >= 0)
            return depth;
    }
    return -1;
}

void collectMet(p_barrier* barrier, void* context)
{
    static_cast<std::vector<p_barrier*>*>(context)->push_back(barrier);
}

// The shipped level 1's barriers in a scene of the playable levels' bounds,
// and one character's box running on its floor from x.
void shippedLevelStep(benchmark::State& state)
{
    l_levelData data;
    p_scene scene;
    scene.create(true, vector2(0.0f, 1200.0f), 50.0f, 3, d_playableLevel::sceneBounds());
    bool loaded = l_levelFile::read("base/levels/level1.level", data);
    for (const std::vector<l_levelPiece>* layer : {&data.barriers, &data.foreground})
        for (const l_levelPiece& piece : *layer)
            loaded = loaded && addPieceBarriers(scene, piece);
    if (!loaded)
    {
        state.SkipWithError("level 1 unavailable: run from the game's folder");
        return;
    }
    c_timer timer;
    benchClock(1.0 / 60.0).step(timer, 0);
    float x = static_cast<float>(state.range(0));
    p_body* body = scene.createBody();
    p_particle* box = body->addParticle(vector2(x, 900.0f), characterScale * 0.5f, 1.0f, false, true);
    box->setBounciness(0.0f);
    for (int i = 0; i < 120; ++i)
        scene.update(&timer);
    for (auto _ : state)
    {
        // Back and forth about the same place, so every step meets the same floor.
        vector2 v = box->getVelocity();
        box->setVelocity(vector2(box->getPosition().x < x ? 2.0f : -2.0f, v.y));
        scene.update(&timer);
    }
    // What the box's barrier queries meet, and how deep the tree lists it: a
    // query walks down from the root to every cell it takes barriers from.
    std::vector<p_barrier*> met;
    scene.getBarrierTree().query(body->getBounds(), collectMet, &met);
    int deepest = -1;
    for (const p_barrier* barrier : met)
        deepest = std::max(deepest, cellDepth(scene.getBarrierTree().getRoot(), barrier));
    state.counters["barriers"] = static_cast<double>(met.size());
    state.counters["cellDepth"] = deepest;
}
}

// Argument: the character's x, in pairs about 17,850 apart at the same spot
// of level 1's two like hills (the up slopes at 1600, 1856, 2112 and 19450,
// 19706, 19962): a pair costs the same. The second slope crosses the tree's
// middle line and is listed in the root, the top one five or six cells down,
// which costs a few cell visits a query, near the origin or far from it.
BENCHMARK(shippedLevelStep)
    ->ArgName("x")
    ->Arg(2000)
    ->Arg(19850)
    ->Arg(2150)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

// Arguments: zombies N, quadtree on (1) or off (0).
BENCHMARK(levelStep)
    ->ArgNames({"N", "tree"})
    ->ArgsProduct({{10, 20, 40, 80}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
