/*
 * Holds the suspended routines and the timers of a scene and runs those that are due when asked. A
 * co_await ends in suspendRoutine, which hands the coroutine to the current scheduler together
 * with its wake condition and owner. While a handle waits here the scheduler owns it, and it must
 * be either resumed or destroyed, once. Routines and timers whose owner is gone or inactive are
 * dropped instead of run.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bs {

namespace {
Scheduler* g_current = nullptr;
}

Scheduler* currentScheduler() { return g_current; }
void setCurrentScheduler(Scheduler* s) { g_current = s; }

void Routine::promise_type::bindOwner(Component& c) {
    // Weak references, so a waiting routine does not keep its object alive. hasOwner tells a
    // routine that never had an owner from one whose owner is gone.
    owner = c.gameObject().weak_from_this();
    component = c.weak_from_this();
    hasOwner = true;
}

void Routine::promise_type::unhandled_exception() {
    // The exception ends here and does not reach whoever resumed the routine. The coroutine then
    // runs to its final suspend point, which does not suspend, so its frame is freed.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::error("routine failed");
    }
}

void WaitAwaiter::suspendRoutine(std::coroutine_handle<> h, const std::weak_ptr<GameObject>& owner,
                                 const std::weak_ptr<Component>& component, bool hasOwner) {
    Scheduler* s = currentScheduler();
    if (!s) {
        // No scene runs: nothing will ever resume this routine.
        h.destroy();
        return;
    }
    // The wake time matters only for WakeKind::Seconds; the other waits pass 0 seconds and go by
    // their kind.
    s->add(h, kind, Time::timeD() + seconds, owner, component, hasOwner);
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::add(std::coroutine_handle<> h, WakeKind kind, double wakeTime, const std::weak_ptr<GameObject>& owner,
                    const std::weak_ptr<Component>& component, bool hasOwner) {
    m_waiting.push_back({h, kind, wakeTime, Time::frameCount(), owner, component, hasOwner});
}

bool Scheduler::ownerLive(const std::weak_ptr<GameObject>& owner, const std::weak_ptr<Component>& comp,
                          bool hasOwner) {
    // A routine without an owner waits until it is resumed or the scheduler is cleared.
    if (!hasOwner) return true;
    // Losing the component ends the routine even if its object lives on. Whether the component is
    // enabled plays no part.
    if (comp.expired()) return false;
    auto o = owner.lock();
    return o && !o->markedForDestroy() && o->activeInHierarchy();
}

void Scheduler::resume(WakeKind kind, double now) {
    // Take the due entries out first: a resumed routine that waits again adds a new entry,
    // which belongs to the next round. The list reuses the last round's storage.
    std::vector<Entry> due;
    due.swap(m_spareDue);
    size_t keep = 0;
    for (size_t i = 0; i < m_waiting.size(); ++i) {
        Entry& e = m_waiting[i];
        // Waits for seconds or the next frame never end in the frame that began them.
        bool ready = e.kind == kind;
        // A wait(0) begun in frame 40 is ready in frame 41 at the earliest, even though its wake
        // time has already passed.
        if (ready && (kind == WakeKind::Seconds || kind == WakeKind::NextFrame)) ready = e.frame < Time::frameCount();
        if (ready && kind == WakeKind::Seconds) ready = e.wakeTime <= now + 1e-9;
        // Moved, not copied: each entry holds two weak references, and every round passes
        // over all the waiting routines.
        if (ready) {
            due.push_back(std::move(e));
        } else {
            if (keep != i) m_waiting[keep] = std::move(e);
            ++keep;
        }
    }
    m_waiting.resize(keep);
    for (auto& e : due) {
        // Checked just before each resume, since a routine resumed earlier in this round may have
        // deactivated or removed this owner.
        if (!ownerLive(e.owner, e.component, e.hasOwner)) {
            e.handle.destroy();
            continue;
        }
        e.handle.resume();
    }
    due.clear();
    // Keeps the larger of the two buffers for the next round.
    if (due.capacity() > m_spareDue.capacity())
        m_spareDue.swap(due);
}

uint64_t Scheduler::addTimer(const std::weak_ptr<GameObject>& owner, const void* key, double when, double repeat,
                             std::function<void()> fn) {
    uint64_t id = m_nextTimer++;
    auto o = owner.lock();
    // The raw pointer serves only for comparison in cancelTimers and hasTimer; the weak one tells
    // whether the object still exists.
    m_timers.push_back({id, owner, o.get(), key, when, repeat, std::move(fn)});
    return id;
}

void Scheduler::cancelTimers(const GameObject* owner, const void* key) {
    // Timers are only flagged here, because a timer's own call may cancel while runTimers is
    // looping; the entries are erased at the end of that loop. A null key matches all timers of
    // the owner.
    for (auto& t : m_timers)
        if (t.ownerRaw == owner && (key == nullptr || t.key == key)) t.cancelled = true;
}

bool Scheduler::hasTimer(const GameObject* owner, const void* key) const {
    for (auto& t : m_timers)
        if (!t.cancelled && t.ownerRaw == owner && t.key == key && !t.owner.expired()) return true;
    return false;
}

void Scheduler::runTimers(double now) {
    // Index loop: timers added by a call wait for the next round.
    size_t n = m_timers.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_timers[i].cancelled || m_timers[i].when > now + 1e-9) continue;
        auto o = m_timers[i].owner.lock();
        // An inactive owner cancels the timer for good, so activating the object again does not
        // bring it back.
        if (!o || o->markedForDestroy() || !o->activeInHierarchy()) {
            m_timers[i].cancelled = true;
            continue;
        }
        auto fn = m_timers[i].fn;  // the call may add timers and move the vector
        // Settled before the call, so that the function can cancel its own timer. The next time
        // counts from the planned one: a timer due at 2.0 with repeat 0.5 that runs at 2.03 is
        // next due at 2.5. A late timer still runs once per round.
        if (m_timers[i].repeat > 0)
            m_timers[i].when += m_timers[i].repeat;
        else
            m_timers[i].cancelled = true;
        fn();
    }
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.cancelled; }),
                   m_timers.end());
}

void Scheduler::sweep() {
    size_t keep = 0;
    for (size_t i = 0; i < m_waiting.size(); ++i) {
        Entry& e = m_waiting[i];
        if (ownerLive(e.owner, e.component, e.hasOwner))
            m_waiting[keep++] = e;
        else
            e.handle.destroy();
    }
    m_waiting.resize(keep);
    // Timers of inactive owners are left to runTimers, which cancels them when they fall due.
    for (auto& t : m_timers)
        if (t.owner.expired()) t.cancelled = true;
}

void Scheduler::clear() {
    // Destroying a frame runs the destructors of its locals, so the loop works on a list that
    // nothing else can reach.
    auto w = std::move(m_waiting);
    m_waiting.clear();
    for (auto& e : w) e.handle.destroy();
    m_timers.clear();
}

}  // namespace bs
