#pragma once
/// Keeps the waiting routines and the timed calls of one scene. Entries belong to an object
/// and are dropped (routines destroyed) once the object is removed or deactivated.
#include "platform/core/Coroutine.h"
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace bs {

class GameObject;

class Scheduler {
public:
    ~Scheduler();
    /// `who` lives in the routine's frame and is read until the routine is resumed or destroyed.
    void add(std::coroutine_handle<> h, WakeKind kind, double wakeTime, const RoutineOwner& who);
    /// Resume the routines waiting for `kind` (seconds: those due at `now`). Routines that
    /// wait again while this runs wait for the next round.
    void resume(WakeKind kind, double now);

    /// Timed call: `fn` after `delay` seconds, then every `repeat` seconds when repeat > 0.
    uint64_t addTimer(const std::weak_ptr<GameObject>& owner, const void* key, double when, double repeat,
                      std::function<void()> fn);
    void cancelTimers(const GameObject* owner, const void* key);
    bool hasTimer(const GameObject* owner, const void* key) const;
    void runTimers(double now);

    /// Drop entries whose object is gone or inactive.
    void sweep();
    /// Destroy every routine and timer (scene unload).
    void clear();
    size_t waitingCount() const;

private:
    struct Entry {
        std::coroutine_handle<> handle;
        double wakeTime;
        long frame;
        const RoutineOwner* who;
        uint64_t order;  ///< when it began to wait: sweeps go through all kinds in this order
    };
    struct Timer {
        uint64_t id;
        std::weak_ptr<GameObject> owner;
        const GameObject* ownerRaw;
        const void* key;
        double when, repeat;
        std::function<void()> fn;
        bool cancelled = false;
    };
    static bool ownerLive(const RoutineOwner& who);
    /// The waiting routines of each kind, in the order they began to wait: a round looks
    /// only at its own kind.
    std::array<std::vector<Entry>, kWakeKinds> m_waiting;
    uint64_t m_nextOrder = 0;
    /// Emptied storage of the last round's due list, kept so a round allocates nothing.
    std::vector<Entry> m_spareDue;
    std::vector<Timer> m_timers;
    uint64_t m_nextTimer = 1;
};

/// The scheduler of the scene that is running now (set by the frame loop).
Scheduler* currentScheduler();
void setCurrentScheduler(Scheduler* s);

}  // namespace bs
