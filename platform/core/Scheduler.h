#pragma once
/// Keeps the waiting routines and the timed calls of one scene. Entries belong to an object
/// and are dropped (routines destroyed) once the object is removed or deactivated.
#include "platform/core/Coroutine.h"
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
    void add(std::coroutine_handle<> h, WakeKind kind, double wakeTime, const std::weak_ptr<GameObject>& owner,
             const std::weak_ptr<Component>& component, bool hasOwner);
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
    size_t waitingCount() const { return m_waiting.size(); }

private:
    struct Entry {
        std::coroutine_handle<> handle;
        WakeKind kind;
        double wakeTime;
        long frame;
        std::weak_ptr<GameObject> owner;
        std::weak_ptr<Component> component;
        bool hasOwner;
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
    static bool ownerLive(const std::weak_ptr<GameObject>& owner, const std::weak_ptr<Component>& comp, bool hasOwner);
    std::vector<Entry> m_waiting;
    /// Emptied storage of the last round's due list, kept so a round allocates nothing.
    std::vector<Entry> m_spareDue;
    std::vector<Timer> m_timers;
    uint64_t m_nextTimer = 1;
};

/// The scheduler of the scene that is running now (set by the frame loop).
Scheduler* currentScheduler();
void setCurrentScheduler(Scheduler* s);

}  // namespace bs
