/*
 * Keeps one shared list of position tweens and advances it on each update call. A start call reads
 * the object's position as the starting point and appends an entry; update steps the live entries,
 * writes each position back through the transform and runs the completion when a tween ends.
 * Stopping an entry only flags it, and update erases the flagged ones after its loop.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bs {

namespace {
struct Running {
    std::weak_ptr<GameObject> obj;
    const GameObject* raw;
    Tweener::Axis axis;
    bool local;
    ValueTween tween;
    std::function<void()> done;
    bool stopped = false;
};
std::vector<Running>& tweens() {
    static std::vector<Running> t;
    return t;
}
void start(GameObject* obj, Vector3 target, float seconds, EaseType ease, std::function<void()> cb, Tweener::Axis axis,
           bool local) {
    if (!obj) return;
    Vector3 from = local ? obj->transform().localPosition() : obj->transform().position();
    Vector3 to = from;
    // Unselected coordinates keep their starting value: from (1, 2, 3), axis Y with target 5 gives
    // (1, 5, 3).
    switch (axis) {
        case Tweener::Axis::All: to = target; break;
        case Tweener::Axis::X: to.x = target.x; break;
        case Tweener::Axis::Y: to.y = target.y; break;
        case Tweener::Axis::Z: to.z = target.z; break;
    }
    tweens().push_back({obj->weak_from_this(), obj, axis, local, ValueTween(from, to, seconds, ease), std::move(cb)});
}
}  // namespace

void Tweener::moveTo(GameObject* obj, Vector3 target, float seconds, EaseType ease, std::function<void()> cb) {
    start(obj, target, seconds, ease, std::move(cb), Axis::All, false);
}
void Tweener::moveLocalTo(GameObject* obj, Vector3 target, float seconds, EaseType ease, std::function<void()> cb) {
    start(obj, target, seconds, ease, std::move(cb), Axis::All, true);
}
void Tweener::moveAxis(GameObject* obj, Axis axis, float target, float seconds, EaseType ease,
                       std::function<void()> cb) {
    start(obj, {target, target, target}, seconds, ease, std::move(cb), axis, false);
}

void Tweener::stopAll(GameObject* obj) {
    // Flagging leaves the indices steady, so a completion may call this while update is looping.
    // The object stays where it is and the completion of a stopped tween does not run.
    for (auto& t : tweens())
        if (t.raw == obj) t.stopped = true;
}

void Tweener::update(float dt) {
    auto& list = tweens();
    size_t n = list.size();  // tweens started by a completion wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        if (list[i].stopped) continue;
        auto o = list[i].obj.lock();
        if (!o || o->markedForDestroy()) {
            list[i].stopped = true;
            continue;
        }
        Vector3 p = list[i].tween.step(dt);
        Transform& t = o->transform();
        // Read afresh so that a single-axis tween writes back the other two coordinates as they
        // are now; an X and a Y tween can share one object.
        Vector3 cur = list[i].local ? t.localPosition() : t.position();
        switch (list[i].axis) {
            case Axis::All: cur = p; break;
            case Axis::X: cur.x = p.x; break;
            case Axis::Y: cur.y = p.y; break;
            case Axis::Z: cur.z = p.z; break;
        }
        if (list[i].local)
            t.setLocalPosition(cur);
        else
            t.setPosition(cur);
        if (list[i].tween.done()) {
            list[i].stopped = true;
            if (list[i].done) {
                // Moved to a local because a push_back during the call could relocate the entry
                // that holds the function.
                auto cb = std::move(list[i].done);
                cb();  // may start new tweens (the vector can move)
            }
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const Running& r) { return r.stopped; }), list.end());
}

void Tweener::clear() { tweens().clear(); }

}  // namespace bs
