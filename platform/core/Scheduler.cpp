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
    who.owner = c.gameObject().weak_from_this();
    who.component = c.weak_from_this();
    who.object = &c.gameObject();
    who.hasOwner = true;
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

void WaitAwaiter::suspendRoutine(std::coroutine_handle<> h, const RoutineOwner& who) {
    Scheduler* s = currentScheduler();
    if (!s) {
        // No scene runs: nothing will ever resume this routine.
        h.destroy();
        return;
    }
    s->add(h, kind, Time::timeD() + seconds, who);
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::add(std::coroutine_handle<> h, WakeKind kind, double wakeTime, const RoutineOwner& who) {
    m_waiting[static_cast<size_t>(kind)].push_back({h, wakeTime, Time::frameCount(), &who, m_nextOrder++});
}

size_t Scheduler::waitingCount() const {
    size_t n = 0;
    for (auto& l : m_waiting) n += l.size();
    return n;
}

bool Scheduler::ownerLive(const RoutineOwner& who) {
    if (!who.hasOwner) return true;
    // Not expired: the object is alive, and its pointer may be read without taking a reference.
    if (who.component.expired() || who.owner.expired()) return false;
    return !who.object->markedForDestroy() && who.object->activeInHierarchy();
}

void Scheduler::resume(WakeKind kind, double now) {
    // Take the due entries out first: a resumed routine that waits again adds a new entry,
    // which belongs to the next round. The list reuses the last round's storage.
    std::vector<Entry>& waiting = m_waiting[static_cast<size_t>(kind)];
    std::vector<Entry> due;
    due.swap(m_spareDue);
    // Waits for seconds or the next frame never end in the frame that began them.
    const bool sameFrameWaits = kind == WakeKind::Seconds || kind == WakeKind::NextFrame;
    const long frame = Time::frameCount();
    size_t keep = 0;
    for (size_t i = 0; i < waiting.size(); ++i) {
        Entry& e = waiting[i];
        bool ready = !sameFrameWaits || e.frame < frame;
        if (ready && kind == WakeKind::Seconds) ready = e.wakeTime <= now + 1e-9;
        if (ready)
            due.push_back(e);
        else
            waiting[keep++] = e;
    }
    waiting.resize(keep);
    for (auto& e : due) {
        if (!ownerLive(*e.who)) {
            e.handle.destroy();
            continue;
        }
        e.handle.resume();
    }
    due.clear();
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
    // Through all kinds in the order the routines began to wait, as one list: a routine's
    // end may end others' owners.
    std::array<size_t, kWakeKinds> at{}, keep{};
    for (;;) {
        size_t k = kWakeKinds;
        for (size_t j = 0; j < kWakeKinds; ++j)
            if (at[j] < m_waiting[j].size() && (k == kWakeKinds || m_waiting[j][at[j]].order < m_waiting[k][at[k]].order))
                k = j;
        if (k == kWakeKinds) break;
        Entry e = m_waiting[k][at[k]++];
        if (ownerLive(*e.who))
            m_waiting[k][keep[k]++] = e;
        else
            e.handle.destroy();
    }
    for (size_t j = 0; j < kWakeKinds; ++j) m_waiting[j].resize(keep[j]);
    for (auto& t : m_timers)
        if (t.owner.expired()) t.cancelled = true;
}

void Scheduler::clear() {
    std::vector<Entry> all;
    for (auto& l : m_waiting) {
        all.insert(all.end(), l.begin(), l.end());
        l.clear();
    }
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (auto& e : all) e.handle.destroy();
    m_timers.clear();
}

}  // namespace bs
