// The keyframe animations of p_skeleton: the list, the animation file reader
// and the per-step blending.
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

#include "core/c_factory.h"
#include "core/c_fileWrite.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"
#include "physics/p_tokenReader.h"

namespace
{
// How fast a pulled particle closes on its target, per second.
const float pullRate = 8.0f;

std::string indexText(int i) { return std::to_string(i); }

const c_factoryTexts animationTexts = {"Allocating memory for new animation",
                                       "Unable to allocate memory for new animation.", nullptr, nullptr};
const c_factoryTexts framesTexts = {"Allocating memory for animation frames.",
                                    "Unable allocate memory for animation frames.", nullptr, nullptr};
}

// Returns null if either allocation fails. A negative frameCount is stored as 0. All frames start
// disabled, so findKeyframes finds nothing to blend until enableAnimationFrame or the file reader
// switches one on.
std::unique_ptr<p_skeleton::animation> p_skeleton::allocateAnimation(int frameCount)
{
    std::unique_ptr<animation> anim = c_makeOwned<animation>(animationTexts, C_LOG_SITE);
    if (!anim)
        return nullptr;
    anim->frames = c_makeOwnedArray<frame>(frameCount > 0 ? frameCount : 0, framesTexts, C_LOG_SITE);
    if (!anim->frames)
        return nullptr;
    anim->frameCount = frameCount > 0 ? frameCount : 0;
    for (int i = 0; i < anim->frameCount; ++i)
        anim->frames[i].enabled = false;
    for (bool& locked : anim->locked)
        locked = false;
    anim->length = 0.0f;
    anim->looping = false;
    anim->snap = true;
    anim->playing = false;
    anim->time = 0.0f;
    return anim;
}

// The list keeps ownership and the returned pointer is borrowed. Nothing rejects a duplicate name,
// and a null name is stored as the empty one.
p_skeleton::animation* p_skeleton::addAnimation(const char* name, int frameCount, float length, bool looping)
{
    std::unique_ptr<animation> anim = allocateAnimation(frameCount);
    if (!anim)
        return nullptr;
    anim->length = length;
    anim->looping = looping;
    anim->name = name ? name : "";
    LOG_DEBUG("Adding animation to managed list.");
    return c_keepOwned(m_animations, std::move(anim));
}

// The animation joins the list only after its whole file has parsed, so a bad file leaves both the
// list and the current pose as they were.
p_skeleton::animation* p_skeleton::addAnimation(const char* name, const char* animationFile)
{
    std::unique_ptr<animation> anim = allocateAnimation(fileFrameCount);
    if (!anim)
        return nullptr;
    // The parser reports failure by throwing a message string, and the handler below matches only
    // that type.
    try
    {
        readAnimation(anim.get(), animationFile);
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        return nullptr;
    }
    LOG_DEBUG("Adding animation to managed list.");
    anim->playing = false;
    anim->name = name ? name : "";
    anim->time = 0.0f;
    anim->snap = true;
    // Loading also poses the figure at once: each existing particle goes to frame 0, enabled or
    // not, and is put at rest.
    for (int j = 0; j < particleCount; ++j)
    {
        if (!m_particles[j])
            continue;
        m_particles[j]->setPosition(anim->frames[0].points[j] + m_position);
        m_particles[j]->setVelocity(vector2(0.0f, 0.0f));
    }
    return c_keepOwned(m_animations, std::move(anim));
}

void p_skeleton::readAnimation(animation* anim, const char* animationFile)
{
    std::ifstream in;
    if (animationFile)
        in.open(animationFile);
    if (!in.is_open())
        throw "Failed to open read file.";
    p_tokenReader reader(in, "Unexpected end of animation file.", "Number out of range in animation file.");

    reader.expect("looping", "Unexpected token (not looping).");
    anim->looping = reader.nextBool();
    reader.expect("animationLength", "Unexpected token (not animationLength).");
    anim->length = reader.nextFloat();
    reader.expect("lockedParticles", "Unexpected token (not lockedParticles).");
    for (int i = 0; i < particleCount; ++i)
    {
        // Indices are compared as text, so "03" is refused where 3 is expected.
        if (reader.next() != indexText(i))
            throw "Unexpected token (not locked particle i).";
        anim->locked[i] = reader.nextBool();
    }
    for (int f = 0; f < fileFrameCount; ++f)
    {
        frame& fr = anim->frames[f];
        reader.expect("frame", "Unexpected token (not frame).");
        if (reader.next() != indexText(f))
            throw "Unexpected token (not frame i).";
        reader.expect("enabled", "Unexpected token (not enabled).");
        fr.enabled = reader.nextBool();
        for (int j = 0; j < particleCount; ++j)
        {
            reader.expect("particle", "Unexpected token (not particle).");
            if (reader.next() != indexText(j))
                throw "Unexpected token (not frame particle j).";
            reader.expect("x", "Unexpected token (not x).");
            float x = reader.nextFloat();
            reader.expect("y", "Unexpected token (not y).");
            float y = reader.nextFloat();
            // Points are kept scaled: with m_scale.x at 2, a file x of 1.5 is stored as 3.
            // writeAnimation divides the same factor out, so the two must stay inverse.
            fr.points[j] = vector2(x * m_scale.x, y * m_scale.y);
        }
    }
    // The update divides by the length and needs a keyframe to blend.
    if (!(anim->length > 0.0f))
        throw "Animation length must be above 0.";
    bool anyEnabled = false;
    for (int f = 0; f < fileFrameCount; ++f)
        anyEnabled = anyEnabled || anim->frames[f].enabled;
    if (!anyEnabled)
        throw "Animation has no enabled frame.";
}

bool p_skeleton::writeAnimation(const char* name, const char* animationFile)
{
    animation* anim = findAnimation(name, true);
    if (!anim)
        return false;
    // The file format has a fixed number of frame blocks, so an animation made in code with
    // another count is refused, and a zero scale could not be divided out.
    if (anim->frameCount != fileFrameCount || !(m_scale.x != 0.0f && m_scale.y != 0.0f) || !animationFile)
    {
        LOG_ERROR("Animation cannot be written: it needs 20 frames and a skeleton scale.");
        return false;
    }
    // One item a line, inner lines indented by three blanks, numbers in the
    // stream's default form.
    std::ostringstream out;
    // Keeps the decimal point and leaves out digit grouping whatever global locale is set, so the
    // numbers can be read back.
    out.imbue(std::locale::classic());
    out << "looping " << (anim->looping ? "true" : "false") << "\n";
    out << "animationLength " << anim->length << "\n";
    out << "lockedParticles\n";
    for (int i = 0; i < particleCount; ++i)
        out << "   " << i << (anim->locked[i] ? " true" : " false") << "\n";
    float toFileX = 1.0f / m_scale.x;
    float toFileY = 1.0f / m_scale.y;
    for (int f = 0; f < fileFrameCount; ++f)
    {
        const frame& fr = anim->frames[f];
        out << "frame " << f << "\n";
        out << "   enabled " << (fr.enabled ? "true" : "false") << "\n";
        for (int j = 0; j < particleCount; ++j)
            out << "   particle " << j << " x " << fr.points[j].x * toFileX << " y " << fr.points[j].y * toFileY << "\n";
    }

    // Written whole through a checked temporary file, so a failed write keeps the old file.
    if (!c_writeFileReplacing(animationFile, out.str()))
    {
        LOG_ERROR("Failed to open write file.");
        return false;
    }
    return true;
}

// A null name matches nothing. The result survives growth of the list, because the vector moves
// only the owning pointers; it dies with deleteAnimation.
p_skeleton::animation* p_skeleton::findAnimation(const char* name, bool warn) const
{
    if (name)
        for (const std::unique_ptr<animation>& anim : m_animations)
            if (std::strcmp(anim->name.c_str(), name) == 0)
                return anim.get();
    if (warn)
        LOG_WARNING("Unable to find animation");
    return nullptr;
}

p_skeleton::animation* p_skeleton::getAnimation(const char* name) const { return findAnimation(name, false); }

bool p_skeleton::deleteAnimation(const char* name)
{
    animation* anim = findAnimation(name, true);
    if (!anim)
        return false;
    c_removeOwned(m_animations, anim);
    return true;
}

// Has no effect on an animation that is already playing, not even on its snap flag, so it can be
// called every step without restarting the motion. To restart or to change snap, call
// stopAnimation first.
bool p_skeleton::playAnimation(const char* name, bool snap)
{
    animation* anim = findAnimation(name, true);
    if (!anim)
        return false;
    if (!anim->playing)
    {
        anim->playing = true;
        anim->time = 0.0f;
        anim->snap = snap;
    }
    return true;
}

bool p_skeleton::stopAnimation(const char* name)
{
    animation* anim = findAnimation(name, true);
    if (!anim)
        return false;
    anim->playing = false;
    anim->time = 0.0f;
    return true;
}

// Leaves each time where it was, which does no harm to a later start because playAnimation resets
// it.
void p_skeleton::stopAllAnimations()
{
    for (const std::unique_ptr<animation>& anim : m_animations)
        anim->playing = false;
}

// An unknown name logs a warning and gives the same false as a stopped animation.
bool p_skeleton::isAnimationPlaying(const char* name)
{
    animation* anim = findAnimation(name, true);
    return anim && anim->playing;
}

bool p_skeleton::isAnimationParticleLocked(const char* name, int particle)
{
    animation* anim = findAnimation(name, true);
    if (!anim || particle < 0 || particle >= particleCount)
        return false;
    return anim->locked[particle];
}

// updateAnimations skips a locked slot and leaves its particle wherever other code puts it;
// setAnimationPose moves it regardless.
bool p_skeleton::setAnimationLockedParticle(const char* name, int particle, bool locked)
{
    animation* anim = findAnimation(name, true);
    if (!anim || particle < 0 || particle >= particleCount)
        return false;
    anim->locked[particle] = locked;
    return true;
}

// The point is an offset from the skeleton position, already scaled and not mirrored. Enable the
// frame before setting its points: enableAnimationFrame overwrites all of them when it switches a
// frame on.
bool p_skeleton::setAnimationFrameParticle(const char* name, int frameIndex, int particle, vector2 point)
{
    animation* anim = findAnimation(name, true);
    if (!anim || frameIndex < 0 || frameIndex >= anim->frameCount || particle < 0 || particle >= particleCount)
        return false;
    anim->frames[frameIndex].points[particle] = point;
    return true;
}

bool p_skeleton::enableAnimationFrame(const char* name, int frameIndex, bool enable)
{
    animation* anim = findAnimation(name, true);
    if (!anim || frameIndex < 0 || frameIndex >= anim->frameCount)
        return false;
    frame& fr = anim->frames[frameIndex];
    // Disabling keeps the points, but enabling the frame again recomputes them. A frame that is
    // already on keeps its points.
    if (!enable || fr.enabled)
    {
        fr.enabled = enable;
        return true;
    }
    int count = anim->frameCount;
    int prev, next;
    float t;
    int k = frameIndex == count ? count - 1 : frameIndex;
    // With 20 frames and keyframes at 0 and 10, enabling frame 5 gives f = 0.25 and t = 0.25 / 0.5
    // = 0.5, so it receives the midpoint of the two.
    float f = static_cast<float>(frameIndex) / static_cast<float>(count);
    if (findKeyframes(*anim, k, f, prev, next, t))
    {
        // Takes the blend of its neighbours, so the motion does not change.
        for (int j = 0; j < particleCount; ++j)
            fr.points[j] = anim->frames[prev].points[j] * (1.0f - t) + anim->frames[next].points[j] * t;
    }
    else
    {
        // The first keyframe takes the current pose.
        for (int j = 0; j < particleCount; ++j)
            fr.points[j] = m_particles[j] ? m_particles[j]->getPosition() - m_position : vector2(0.0f, 0.0f);
    }
    // Must come after the search: with the flag already on, findKeyframes would return this very
    // frame as prev instead of its neighbours.
    fr.enabled = true;
    return true;
}

// Uses frame 0 even when it is disabled. Velocities are kept, unlike when an animation is loaded
// from a file.
void p_skeleton::setAnimationPose(const char* name)
{
    if (!name)
        return;
    for (const std::unique_ptr<animation>& anim : m_animations)
    {
        if (std::strcmp(anim->name.c_str(), name) != 0 || anim->frameCount < 1)
            continue;
        for (int j = 0; j < particleCount; ++j)
        {
            if (!m_particles[j])
                continue;
            vector2 target = anim->frames[0].points[j] + m_position;
            // Reflects about the skeleton's x: with the position at 10, a target of 13 becomes 7.
            // Stored points stay unmirrored.
            if (m_mirrored)
                target.x = 2.0f * m_position.x - target.x;
            placeParticle(m_particles[j], target);
        }
    }
}

// prev is the nearest enabled frame found walking back from k, wrapping past frame 0. On false,
// next and t are not set, so callers must test the result before using them.
bool p_skeleton::findKeyframes(const animation& anim, int k, float f, int& prev, int& next, float& t)
{
    int count = anim.frameCount;
    if (count < 1)
        return false;
    if (k < 0)
        k = 0;
    if (k >= count)
        k = count - 1;

    prev = k;
    // Bounds the walk to one visit per frame: with three disabled frames the third miss returns
    // false. Getting past this loop proves that an enabled frame exists, which is what lets the
    // forward searches end.
    int searched = 0;
    while (!anim.frames[prev].enabled)
    {
        if (++searched >= count)
            return false;
        prev = prev - 1 < 0 ? count - 1 : prev - 1;
    }

    next = prev + 1;
    if (anim.looping)
    {
        if (next >= count)
            next = 0;
        // With a single keyframe this comes round to prev itself, and t stays 0.
        while (!anim.frames[next].enabled)
            next = next + 1 >= count ? 0 : next + 1;
    }
    else
    {
        // The last keyframe holds.
        if (next >= count)
            next = prev;
        while (!anim.frames[next].enabled)
            next = next + 1 >= count ? prev : next + 1;
    }

    // Frame i sits at i / count, so the last of 20 frames is at 0.95 and the rest of the cycle
    // leads back to the first keyframe.
    float p = static_cast<float>(prev) / static_cast<float>(count);
    float n = static_cast<float>(next) / static_cast<float>(count);
    t = 0.0f;
    if (prev < next)
    {
        if (n - p != 0.0f)
            t = (f - p) / (n - p);
    }
    else if (prev > next)
    {
        // The pair wraps over the end of the cycle; a position before the
        // first keyframe lies one whole cycle after prev.
        float span = 1.0f - p + n;
        // With 20 frames, prev 15 and next 5, span is 0.5. Position 0.9 gives 0.15 / 0.5 = 0.3,
        // and position 0.05, after the wrap, gives 0.3 / 0.5 = 0.6.
        if (span != 0.0f)
            t = f < p ? (f + 1.0f - p) / span : (f - p) / span;
    }
    return true;
}

// Playing animations are applied in list order, so where two drive the same slot the later one
// works on what the earlier one placed. A null timer gives a step of 0: poses are applied but time
// stands still.
void p_skeleton::updateAnimations(c_timer* timer)
{
    float dt = timer ? static_cast<float>(timer->getFrameTime()) : 0.0f;
    for (const std::unique_ptr<animation>& anim : m_animations)
    {
        if (!anim->playing)
            continue;
        anim->time += dt;
        if (anim->time > anim->length)
        {
            // The overshoot is dropped: at length 1.0, a time of 1.03 restarts at 0, not 0.03. A
            // non-looping animation stops here before posing, so it adds no pose in its final
            // step.
            anim->time = 0.0f;
            if (!anim->looping)
            {
                anim->playing = false;
                continue;
            }
        }
        // A length of 0 or below (only from code, files reject it) never poses.
        if (!(anim->length > 0.0f))
            continue;

        int count = anim->frameCount;
        // Time 0.5 of length 2.0 gives f = 0.25, which is frame 5 of 20.
        float f = anim->time / anim->length;
        int k = static_cast<int>(f * static_cast<float>(count));
        // A time exactly equal to the length passes the check above and gives k == count, one past
        // the last frame.
        if (k >= count)
            k = count - 1;
        int prev, next;
        float t;
        // Without an enabled frame nothing moves, yet the animation goes on playing and its time
        // runs on.
        if (!findKeyframes(*anim, k, f, prev, next, t))
            continue;

        for (int j = 0; j < particleCount; ++j)
        {
            if (anim->locked[j] || !m_particles[j])
                continue;
            vector2 target = anim->frames[prev].points[j] * (1.0f - t) + anim->frames[next].points[j] * t;
            target += m_position;
            if (m_mirrored)
                target.x = 2.0f * m_position.x - target.x;
            p_particle* particle = m_particles[j];
            // Without snap the particle covers only a share of the remaining distance each step,
            // 8% at a step of 0.01 s, so it eases towards the moving target.
            if (anim->snap)
                particle->setPosition(target);
            else
                particle->setPosition(particle->getPosition() + (target - particle->getPosition()) * (dt * pullRate));
        }
    }
}
