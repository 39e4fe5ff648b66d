#pragma once
/// Routines: C++20 coroutines started on a component. They run at once up to their first
/// wait; `co_await wait(s)` resumes at the first frame at or after that game time,
/// `nextFrame()`, `endOfFrame()` and `nextPhysicsStep()` as named. A routine belongs to the
/// object of the component whose member function it is, and ends when that object is removed
/// or deactivated (not when the component is merely disabled).
#include "platform/core/Coroutine.h"
#include <exception>
#include <memory>
#include <type_traits>

namespace bs {

class Component;
class GameObject;

enum class WakeKind { Seconds, NextFrame, EndOfFrame, PhysicsStep };
inline constexpr int kWakeKinds = 4;

/// Whose a routine is: the scheduler reads it in the routine's own frame while the routine
/// waits, so a wait copies no references.
struct RoutineOwner {
    std::weak_ptr<GameObject> owner;
    std::weak_ptr<Component> component;
    /// The object `owner` points at, read only while `owner` has not expired.
    GameObject* object = nullptr;
    bool hasOwner = false;
};

class Routine {
public:
    struct promise_type {
        RoutineOwner who;

        promise_type() = default;
        /// Member-function routines of components capture their object here.
        template <class Self, class... Args>
            requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
        promise_type(Self& self, Args&&...) { bindOwner(static_cast<Component&>(self)); }

        void bindOwner(Component& c);
        Routine get_return_object() { return Routine{}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
};

struct WaitAwaiter {
    WakeKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        suspendRoutine(h, h.promise().who);
    }
    void await_resume() const noexcept {}
    void suspendRoutine(std::coroutine_handle<> h, const RoutineOwner& who);
};

/// Wait a number of seconds of game time.
inline WaitAwaiter wait(double seconds) { return {WakeKind::Seconds, seconds}; }
inline WaitAwaiter nextFrame() { return {WakeKind::NextFrame, 0}; }
inline WaitAwaiter endOfFrame() { return {WakeKind::EndOfFrame, 0}; }
inline WaitAwaiter nextPhysicsStep() { return {WakeKind::PhysicsStep, 0}; }

}  // namespace bs
