#pragma once

#include <memory>
#include <vector>

#include "core/c_string.h"
#include "maths/vector2.h"

class c_timer;
class p_body;
class p_joint;
class p_particle;
class p_scene;

// The figure of every character: 11 particles and 10 rigid joints (plus 7
// minimum-distance flex joints kept only by the body), read from a skeleton
// file. Either a ragdoll, or placed each step by its keyframe animations.
// Slot numbers are the file's and every user's vocabulary.
class p_skeleton
{
public:
    static const int particleCount = 11;
    static const int jointCount = 10;
    static const int flexCount = 7;
    // Frames of every animation read from a file.
    static const int fileFrameCount = 20;

    struct frame
    {
        // Offsets from the skeleton position, in world units.
        vector2 points[particleCount];
        bool enabled;
    };

    struct animation
    {
        std::unique_ptr<frame[]> frames;
        int frameCount;
        bool locked[particleCount];
        float length;
        bool looping;
        bool snap;
        bool playing;
        float time;
        c_string name;
    };

    p_skeleton();
    ~p_skeleton();

    bool create(p_scene* scene, const char* skeletonFile, vector2 scale);
    void destroy();
    // The scene destroyed the body already (the scene's destroy does bodies first).
    void forgetBody();

    void setRagdoll(bool ragdoll);
    bool isRagdoll() const { return m_ragdoll; }
    void setCollisionGroup(int group);
    // Moves every particle without changing its velocity.
    void translate(vector2 offset);
    void setPosition(vector2 position);
    vector2 getPosition() const { return m_position; }
    // Mirrors the particles about the position's x; returns the flag from before.
    bool mirror();
    bool isMirrored() const { return m_mirrored; }
    vector2 getScale() const { return m_scale; }

    p_particle* getParticle(int slot) const;
    p_joint* getJoint(int slot) const;
    p_particle* const* getParticles() const { return m_particles; }
    p_joint* const* getJoints() const { return m_joints; }
    p_body* getBody() const { return m_body; }
    p_scene* getScene() const { return m_scene; }

    // Animations, found by exact name; the first of a name wins.
    animation* addAnimation(const char* name, int frameCount, float length, bool looping);
    animation* addAnimation(const char* name, const char* animationFile);
    // Writes the first animation of that name as an animation file, offsets
    // divided by the skeleton's scale; the old file is replaced only once
    // every line is written.
    bool writeAnimation(const char* name, const char* animationFile);
    bool deleteAnimation(const char* name);
    bool playAnimation(const char* name, bool snap);
    bool stopAnimation(const char* name);
    void stopAllAnimations();
    bool isAnimationPlaying(const char* name);
    bool isAnimationParticleLocked(const char* name, int particle);
    bool setAnimationLockedParticle(const char* name, int particle, bool locked);
    bool setAnimationFrameParticle(const char* name, int frame, int particle, vector2 point);
    bool enableAnimationFrame(const char* name, int frame, bool enable);
    void setAnimationPose(const char* name);
    animation* getAnimation(const char* name) const;
    const std::vector<std::unique_ptr<animation>>& getAnimations() const { return m_animations; }
    void updateAnimations(c_timer* timer);

    // The two enabled frames around position f (a fraction of the animation),
    // searched from frame k, and the blend factor between them. False when
    // the animation has no enabled frame.
    static bool findKeyframes(const animation& anim, int k, float f, int& prev, int& next, float& t);

private:
    animation* findAnimation(const char* name, bool warn) const;
    static std::unique_ptr<animation> allocateAnimation(int frameCount);
    void readSkeleton(const char* skeletonFile, vector2 scale);
    void readAnimation(animation* anim, const char* animationFile);
    // Moves a particle to a point without changing its velocity.
    static void placeParticle(p_particle* particle, const vector2& point);

    p_particle* m_particles[particleCount];
    p_joint* m_joints[jointCount];
    p_body* m_body;
    bool m_ragdoll;
    std::vector<std::unique_ptr<animation>> m_animations;
    vector2 m_position;
    p_scene* m_scene;
    vector2 m_scale;
    bool m_mirrored;
};
