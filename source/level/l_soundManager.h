#pragma once

#include <memory>

#include "audio/a_audioCore.h"

class c_timer;
class l_projectileInstance;

// The sounds of the level's projectiles: a rocket's launch, its looping
// flight noise that travels with it, its explosion, and the shotgun's pump.
// One slot per projectile in flight; each frame the slots' 3-D channels
// follow their projectile's particle.
class l_soundManager
{
public:
    l_soundManager();
    ~l_soundManager();

    bool create(int slotCount, c_timer* timer);
    // The first free slot, with the launch and flight sounds started; -1 when none is free.
    int attachProjectile(l_projectileInstance* projectile);
    // Explosion where the projectile is, flight sound stopped, slot freed. A
    // slot that is out of range or not in use is ignored.
    void explodeProjectile(int slot);
    audioChannel playShotgunPump();
    void update();
    void destroy();

    int getSlotCount() const { return m_slotCount; }
    bool isSlotInUse(int slot) const;

private:
    struct projectileSlot
    {
        l_projectileInstance* projectile = nullptr;
        bool inUse = false;
        audioChannel createChannel = 0;
        audioChannel flyChannel = 0;
        audioChannel explodeChannel = 0;
    };

    l_soundManager(const l_soundManager&) = delete;
    l_soundManager& operator=(const l_soundManager&) = delete;

    // Puts the channel where the slot's projectile is, moving as it moves.
    void placeChannel(audioChannel channel, const projectileSlot& slot) const;

    std::unique_ptr<projectileSlot[]> m_slots;
    int m_slotCount;
    int m_rocketCreateSound;
    int m_rocketFlySound;
    int m_rocketExplodeSound;
    int m_shotgunPumpSound;
    c_timer* m_timer;
};
