/*
 * Plays the projectile sounds and keeps the positioned ones moving with their projectiles.
 * attachProjectile claims a slot and returns its index, which the caller later passes to
 * explodeProjectile to end the flight noise and free the slot. In between, update moves the slot's
 * channels once per call. Sounds are held as numbers with -1 for not loaded, and channels as
 * handles with 0 for none.
 */
#include "level/l_soundManager.h"

#include "core/c_config.h"
#include "core/c_factory.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "level/l_projectileInstance.h"
#include "physics/p_particle.h"

#include <string>

l_soundManager::l_soundManager()
    : m_slots(nullptr), m_slotCount(0), m_rocketCreateSound(-1), m_rocketFlySound(-1), m_rocketExplodeSound(-1),
      m_shotgunPumpSound(-1), m_timer(nullptr)
{
}

l_soundManager::~l_soundManager()
{
    LOG_DEBUG("Destroying level sound manager in deconstructor.");
    destroy();
}

namespace
{
const c_factoryTexts slotsTexts = {"Allocating memory for sound projectiles.",
                                   "Failed to allocate memory for sound projectiles.", nullptr, nullptr};
// One of the level sounds from the file its key names; -1 after its Error.
int loadSound(const char* key, bool positioned, float minDistance, float maxDistance, const char* failure)
{
    int slot = createSound(getConfigString(key).c_str(), false, !positioned, minDistance, maxDistance);
    if (slot == -1)
        LOG_ERROR(failure);
    return slot;
}
}

bool l_soundManager::create(int slotCount, c_timer* timer)
{
    // The count is stored only after the allocation succeeded, so the loops over the slots never
    // meet a null array. Sounds loaded before a later failure stay loaded until destroy.
    m_slots = c_makeOwnedArray<projectileSlot>(slotCount > 0 ? slotCount : 0, slotsTexts, C_LOG_SITE);
    if (!m_slots)
        return false;
    m_slotCount = slotCount > 0 ? slotCount : 0;

    LOG_DEBUG("Loading rocket create sound.");
    m_rocketCreateSound =
        loadSound("sound_rocket_create", true, 200.0f, 1200.0f, "Failed to create rocket create sound.");
    if (m_rocketCreateSound == -1)
        return false;
    LOG_DEBUG("Loading shutgun pump sound.");
    // The one sound loaded without a position; playShotgunPump therefore uses no slot and places
    // no channel.
    m_shotgunPumpSound =
        loadSound("sound_shotgun_pump", false, 200.0f, 1200.0f, "Failed to create shotgun pump sound.");
    if (m_shotgunPumpSound == -1)
        return false;
    LOG_DEBUG("Loading rocket create sound.");
    m_rocketFlySound = loadSound("sound_rocket_fly", true, 150.0f, 600.0f, "Failed to create rocket fly sound.");
    if (m_rocketFlySound == -1)
        return false;
    LOG_DEBUG("Loading rocket create sound.");
    m_rocketExplodeSound =
        loadSound("sound_rocket_explode", true, 200.0f, 1200.0f, "Failed to create rocket explode sound.");
    if (m_rocketExplodeSound == -1)
        return false;

    m_timer = timer;
    return true;
}

bool l_soundManager::isSlotInUse(int slot) const
{
    // The range test comes first, so the -1 of a failed attachProjectile is answered with false
    // before the array is indexed.
    return slot >= 0 && slot < m_slotCount && m_slots[slot].inUse;
}

int l_soundManager::attachProjectile(l_projectileInstance* projectile)
{
    for (int i = 0; i < m_slotCount; ++i)
    {
        projectileSlot& slot = m_slots[i];
        if (slot.inUse)
            continue;
        // The pointer is only borrowed: update reads the particle through it, so the projectile
        // must outlive its use of the slot.
        slot.projectile = projectile;
        slot.inUse = true;
        slot.createChannel = playSound(m_rocketCreateSound, 0, 0, false);
        // The -1 makes the flight noise loop, where the launch sound's 0 plays it once; it runs
        // until explodeProjectile stops it.
        slot.flyChannel = playSound(m_rocketFlySound, -1, 0, false);
        slot.explodeChannel = 0;
        return i;
    }
    return -1;
}

void l_soundManager::placeChannel(audioChannel channel, const projectileSlot& slot) const
{
    // Without a projectile or particle the channel keeps its last position. Otherwise a velocity
    // of 2 units per step at 60 steps per second is passed on as 120; without a timer it is passed
    // as zero.
    p_particle* particle = slot.projectile ? slot.projectile->getParticle() : nullptr;
    if (!particle)
        return;
    const vector2 position = particle->getPosition();
    // Per step to per second.
    const vector2 velocity = particle->getVelocity() * float(m_timer ? m_timer->getFPS() : 0.0);
    setChannelPosition(channel, &position, &velocity);
}

void l_soundManager::explodeProjectile(int slot)
{
    // Projectiles and sound slots are two pools of their own sizes, so a
    // projectile may hold no slot; such a call changes nothing.
    if (!isSlotInUse(slot))
        return;
    projectileSlot& s = m_slots[slot];
    s.explodeChannel = playSound(m_rocketExplodeSound, 0, 0, false);
    // The explosion is placed here once and stays there, because update skips the slot as soon as
    // it is freed. The launch sound is not stopped and may play to its end.
    placeChannel(s.explodeChannel, s);
    stopChannel(s.flyChannel);
    s.inUse = false;
}

audioChannel l_soundManager::playShotgunPump() { return playSound(m_shotgunPumpSound, 0, 0, false); }

void l_soundManager::update()
{
    for (int i = 0; i < m_slotCount; ++i)
    {
        projectileSlot& slot = m_slots[i];
        if (!slot.inUse)
            continue;
        // A finished launch sound has its handle dropped, so later updates no longer try to move
        // it.
        if (slot.createChannel && isChannelPlaying(slot.createChannel))
            placeChannel(slot.createChannel, slot);
        else
            slot.createChannel = 0;
        if (slot.flyChannel)
            placeChannel(slot.flyChannel, slot);
        if (slot.explodeChannel)
            placeChannel(slot.explodeChannel, slot);
    }
}

void l_soundManager::destroy()
{
    if (m_slots)
    {
        for (int i = 0; i < m_slotCount; ++i)
            m_slots[i] = projectileSlot();
        m_slots.reset();
    }
    LOG_DEBUG("Destroying rocket explode sound.");
    releaseSound(m_rocketExplodeSound);
    m_rocketExplodeSound = -1;
    LOG_DEBUG("Destroying rocket fly sound.");
    releaseSound(m_rocketFlySound);
    m_rocketFlySound = -1;
    LOG_DEBUG("Destroying rocket create sound.");
    releaseSound(m_rocketCreateSound);
    LOG_DEBUG("Destroying shotgun pump sound.");
    releaseSound(m_shotgunPumpSound);
    m_rocketCreateSound = -1;
    m_shotgunPumpSound = -1;
    m_timer = nullptr;
    // A zero count makes isSlotInUse false for every index, so a late explodeProjectile returns
    // before touching the released array.
    m_slotCount = 0;
}
