/*
 * Owns a scene's objects and takes their components through awake, enable, start, updates, disable
 * and destroy. New components are queued by registerComponent; runStarts enters them in the sorted
 * update lists and starts them, and runUpdates and runFixedUpdates walk those lists. Removal has
 * two steps: removeNow marks a subtree and tells its components, then flushDestroyed takes the
 * marked objects off every list and lets them go. The tag and layer lists hold raw pointers in
 * serial order and must be kept in step with m_objects.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/MissingObject.h"
#include "platform/core/ScenePhysics.h"
#include "platform/core/Time.h"

namespace bs {

namespace {
Scene* g_scene = nullptr;

bool orderLess(const Component* a, const Component* b) {
    int oa = a->executionOrder(), ob = b->executionOrder();
    if (oa != ob) return oa < ob;
    return a->serial() < b->serial();
}
}  // namespace

// One counter serves all scenes, so a number noted from one scene is not met again in another.
uint64_t Scene::newContentsVersion() {
    static uint64_t last = 0;
    return ++last;
}

Scene::Scene() : m_scheduler(std::make_unique<Scheduler>()) {}

// The scheduler is cleared before any component hears onDestroy. Every component gets that call,
// awoken or not and without an onDisable, unlike in removeNow. The layer and tag lists hold raw
// pointers, so they are emptied before m_objects.
Scene::~Scene() {
    if (g_scene == this) g_scene = nullptr;
    m_scheduler->clear();
    // Colliders talk to the physics world while they go.
    for (auto& o : m_objects) {
        for (auto& c : o->m_components) c->onDestroy();
    }
    for (auto& list : m_layerLists) list.clear();
    m_tagLists.clear();
    m_objects.clear();
}

void Scene::setPhysics(std::unique_ptr<ScenePhysics> world) { m_physics = std::move(world); }

Scene& Scene::current() { return *g_scene; }
Scene* Scene::currentOrNull() { return g_scene; }
void Scene::setCurrent(Scene* s) {
    g_scene = s;
    setCurrentScheduler(s ? &s->scheduler() : nullptr);
}

// The serial is set before the object enters a list. As the newest, the object can go at the end,
// which keeps the lists sorted by serial as the binary search in eraseFrom needs.
GameObject* Scene::create(std::string name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(std::move(name));
    obj->m_scene = this;
    obj->m_serial = nextSerial();
    GameObject* raw = obj.get();
    m_objects.push_back(std::move(obj));
    m_layerLists[0].push_back(raw);  // the newest object: last in creation order
    tagList(raw->m_tag).push_back(raw);
    m_contentsVersion = newContentsVersion();
    if (parent) raw->transform().setParent(&parent->transform(), false);
    return raw;
}

namespace {
struct CopyJob {
    const GameObject* from;
    GameObject* to;
};
}  // namespace

GameObject* Scene::instantiate(const GameObject& tmpl, Transform* parent) {
    return instantiate(tmpl, tmpl.transform().localPosition(), tmpl.transform().localRotation(), parent);
}

// Copies the tree first and wakes it last. Between beginBuild and endBuild registerComponent only
// queues components for awake, so none wakes before the whole tree stands, is placed and has its
// references turned to the copies.
GameObject* Scene::instantiate(const GameObject& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    beginBuild();
    RefRemapper remap;
    std::vector<Component*> copies;
    std::function<GameObject*(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src,
                                                                             GameObject* dstParent) {
        GameObject* dst = create(src.name(), nullptr);
        dst->setTag(src.m_tag);
        dst->setLayer(src.m_layer);
        dst->m_active = src.m_active;
        dst->m_transform.m_localPos = src.m_transform.m_localPos;
        dst->m_transform.m_localRot = src.m_transform.m_localRot;
        dst->m_transform.m_localScale = src.m_transform.m_localScale;
        dst->m_transform.m_groupRoot = src.m_transform.m_groupRoot;
        if (dstParent) {
            dst->m_transform.m_parent = &dstParent->m_transform;
            dstParent->m_transform.m_children.push_back(&dst->m_transform);
        }
        remap.m_objects[&src] = dst->shared_from_this();
        for (auto& c : src.m_components) {
            auto copy = c->clone();
            copy->m_awoken = false;
            copy->m_started = false;
            copy->m_enabledNotified = false;
            // dynamic_cast to void gives the start of the whole object, so the key is the same
            // whichever base class a pointer to the component has.
            remap.m_components[dynamic_cast<const void*>(c.get())] = copy;
            copies.push_back(copy.get());
            dst->attach(std::move(copy));
        }
        for (auto* ch : src.m_transform.m_children) copyTree(ch->gameObject(), dst);
        return dst;
    };
    GameObject* root = copyTree(tmpl, nullptr);
    root->m_transform.m_localScale = tmpl.transform().localScale();
    root->refreshActive();
    if (parent) {
        root->m_transform.setParent(parent, false);
        root->m_transform.setPosition(position);
        root->m_transform.setRotation(rotation);
    } else {
        root->m_transform.setLocalPosition(position);
        root->m_transform.setLocalRotation(rotation);
    }
    // Only now does every copy have its entry in remap, and a component may refer to an object
    // copied after it. This must also come before endBuild, where awake may use those references.
    for (auto* c : copies) c->remapRefs(remap);
    endBuild();
    return root;
}

// Only queues; flushDestroyed does the removal. At time 10 a delay of 2.5 is due at 12.5, and a
// negative delay counts as 0. m_destroySoonest holds the earliest due time, so a flush with
// nothing due skips the queue. Null or another scene's object is ignored.
void Scene::destroy(GameObject* obj, float delay) {
    if (!obj || obj->m_scene != this) return;
    m_destroyQueue.push_back({obj->weak_from_this(), Time::timeD() + std::max(0.0f, delay)});
    m_destroySoonest = std::min(m_destroySoonest, m_destroyQueue.back().when);
}

void Scene::destroy(Component* c) {
    if (c) m_componentDestroyQueue.push_back(c->weak_from_this());
}

// The object is made a root first because unloadAll removes whole trees from their roots: under an
// ordinary parent it would go with that parent.
void Scene::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform().parent()) obj->transform().setParent(nullptr, true);
    if (!isPersistent(obj)) m_persistent.push_back(obj);
}

bool Scene::isPersistent(const GameObject* obj) const {
    for (const Transform* t = &obj->transform(); t; t = t->parent())
        if (std::find(m_persistent.begin(), m_persistent.end(), &t->gameObject()) != m_persistent.end()) return true;
    return false;
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : m_objects)
        if (!o->m_marked && o->m_name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findRequired(std::string_view name, CodePlace where) const {
    GameObject* o = find(name);
    if (!o) MissingObject::report(name, {}, where);
    return o;
}

// "A/B/C" is split into the root name "A" and the rest "B/C", which is looked up under that root.
// Where several active roots share the name, the next is tried when one does not lead to an active
// object.
GameObject* Scene::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : m_objects) {
        if (o->m_marked || o->transform().parent() || o->m_name != first || !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform().find(path.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    auto it = m_tagLists.find(tag);
    if (it == m_tagLists.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->m_marked && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = m_tagLists.find(tag);
    if (it == m_tagLists.end()) return out;
    for (GameObject* o : it->second)
        if (!o->m_marked && o->activeInHierarchy()) out.push_back(o);
    return out;
}

std::vector<GameObject*>& Scene::tagList(std::string_view tag) {
    auto it = m_tagLists.find(tag);
    if (it == m_tagLists.end()) it = m_tagLists.emplace(std::string(tag), std::vector<GameObject*>{}).first;
    return it->second;
}

std::vector<GameObject*> Scene::objectsOnLayer(int layer) const {
    std::vector<GameObject*> out;
    // Only these layers have a list; any other number, negative ones included, takes the scan of
    // all objects below.
    if (layer >= 0 && layer < kListedLayers) {
        for (GameObject* o : m_layerLists[static_cast<size_t>(layer)])
            if (!o->m_marked && o->activeInHierarchy()) out.push_back(o);
        return out;
    }
    for (auto& o : m_objects)
        if (!o->m_marked && o->m_layer == layer && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

namespace {
bool bySerial(const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); }

// The binary search finds `o` only while the list is sorted by serial. An object that is not there
// changes nothing.
void eraseFrom(std::vector<GameObject*>& list, GameObject* o) {
    auto at = std::lower_bound(list.begin(), list.end(), o, bySerial);
    if (at != list.end() && *at == o) list.erase(at);
}
// Places the object by serial rather than at the end: 5 into 3, 9 gives 3, 5, 9, so look-ups by
// tag or layer keep to creation order.
void insertInto(std::vector<GameObject*>& list, GameObject* o) {
    list.insert(std::upper_bound(list.begin(), list.end(), o, bySerial), o);
}
}  // namespace

void Scene::unlist(GameObject* o, int layer) {
    if (layer < 0 || layer >= kListedLayers) return;
    eraseFrom(m_layerLists[static_cast<size_t>(layer)], o);
}

// To be called once m_tag holds the new tag: `from` names the list to leave, m_tag the one to
// join.
void Scene::objectTagChanged(GameObject* o, const std::string& from) {
    if (auto it = m_tagLists.find(from); it != m_tagLists.end()) eraseFrom(it->second, o);
    insertInto(tagList(o->m_tag), o);
}

void Scene::objectLayerChanged(GameObject* o, int from) {
    unlist(o, from);
    if (o->m_layer >= 0 && o->m_layer < kListedLayers) insertInto(m_layerLists[static_cast<size_t>(o->m_layer)], o);
}

void Scene::unlistGone(const std::vector<GameObject*>& gone) {
    // A few objects go one by one; many (an unload) in one pass over each list.
    if (gone.size() <= 64) {
        for (GameObject* o : gone) {
            unlist(o, o->m_layer);
            if (auto it = m_tagLists.find(o->m_tag); it != m_tagLists.end()) eraseFrom(it->second, o);
        }
        return;
    }
    // This pass goes by m_marked and not by `gone`, so the two must agree; flushDestroyed collects
    // `gone` by that same mark.
    auto marked = [](const GameObject* o) { return o->m_marked; };
    for (auto& list : m_layerLists) std::erase_if(list, marked);
    for (auto& [tag, list] : m_tagLists) std::erase_if(list, marked);
}

std::vector<Ref<GameObject>> Scene::snapshot() const {
    std::vector<Ref<GameObject>> out;
    out.reserve(m_objects.size());
    for (auto& o : m_objects)
        if (!o->m_marked) out.emplace_back(o);
    return out;
}

// Every new component is queued for start, even an inactive one, since runStarts also enters it in
// the update lists. Awake comes at once on an active object, at endBuild during a build, and
// otherwise when the object is activated.
void Scene::registerComponent(Component* c) {
    m_contentsVersion = newContentsVersion();
    c->m_serial = nextSerial();
    queueStart(c);
    if (m_building > 0) {
        m_awakePending.push_back(c->weak_from_this());
        return;
    }
    if (c->gameObject().activeInHierarchy()) awakeComponent(c);
}

// The flags are set before the callbacks, so a callback that leads back here does not run them
// twice. Enabled and active state are read after awake, which may have changed them.
void Scene::awakeComponent(Component* c) {
    if (!c->m_awoken) {
        c->m_awoken = true;
        c->awake();
    }
    if (c->m_enabled && !c->m_enabledNotified && c->gameObject().activeInHierarchy()) {
        c->m_enabledNotified = true;
        c->onEnable();
    }
}

// Builds may nest; only the end of the outermost one wakes the components. The queue is moved out
// first because an awake may start a build of its own, which queues into m_awakePending again.
// State is checked just before each awake, as an earlier one may have switched the object off.
void Scene::endBuild() {
    if (--m_building > 0) return;
    auto pending = std::move(m_awakePending);
    m_awakePending.clear();
    std::vector<std::shared_ptr<Component>> live;
    for (auto& w : pending)
        if (auto c = w.lock()) live.push_back(c);
    std::stable_sort(live.begin(), live.end(), [](auto& a, auto& b) { return orderLess(a.get(), b.get()); });
    for (auto& c : live)
        if (c->m_owner && c->gameObject().activeInHierarchy() && !c->gameObject().m_marked) awakeComponent(c.get());
}

void Scene::componentEnabledChanged(Component* c) {
    // Before the component hears of it: its handlers may switch it again.
    if (c->m_listed && (c->callbackMask() & Component::kFixedUpdate)) {
        auto at = placeIn(m_fixedList, c);
        if (at != m_fixedList.end()) m_fixedOn[static_cast<size_t>(at - m_fixedList.begin())] = c->m_enabled;
    }
    if (!c->m_awoken || !c->gameObject().activeInHierarchy()) return;
    if (c->m_enabled && !c->m_enabledNotified) {
        c->m_enabledNotified = true;
        c->onEnable();
        queueStart(c);
    } else if (!c->m_enabled && c->m_enabledNotified) {
        c->m_enabledNotified = false;
        c->onDisable();
    }
}

void Scene::collectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (auto* ch : obj->transform().children()) collectSubtree(&ch->gameObject(), out);
}

void Scene::objectActiveChanged(GameObject* obj, bool nowActive) {
    std::vector<GameObject*> sub;
    collectSubtree(obj, sub);
    for (auto* o : sub) {
        if (o != obj && !o->m_active) continue;  // stays inactive through itself
        // Skips what an inactive object in between still holds off: with A switched on, B under it
        // off by its own flag and C under B, B falls out at the test above and C here.
        if (nowActive && !o->activeInHierarchy()) continue;
        // By index, with the size read each time, because the callbacks may add components to this
        // object and move the vector's storage.
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            if (nowActive) {
                if (m_building == 0) awakeComponent(c);
                queueStart(c);
            } else if (c->m_enabledNotified) {
                c->m_enabledNotified = false;
                c->onDisable();
            }
        }
        if (o->m_physicsCount > 0 && m_physics) m_physics->objectActiveChanged(*o);
    }
}

void Scene::queueStart(Component* c) {
    if (c->m_started || c->m_startQueued) return;
    c->m_startQueued = true;
    m_startPending.push_back(c->weak_from_this());
}

// The queue is emptied before any start runs, so components made by a start wait for the next
// call. The shared pointers in `live` keep each component alive until the loops are done.
void Scene::runStarts() {
    if (m_startPending.empty()) return;
    std::vector<std::shared_ptr<Component>> live;
    for (auto& w : m_startPending)
        if (auto c = w.lock()) live.push_back(c);
    m_startPending.clear();
    std::stable_sort(live.begin(), live.end(), [](auto& a, auto& b) { return orderLess(a.get(), b.get()); });
    // Into the per-frame lists first (once each), so that a start that makes other
    // components does not disturb the order.
    for (auto& c : live) {
        Component* raw = c.get();
        raw->m_startQueued = false;
        if (raw->m_listed || !raw->m_owner || raw->gameObject().m_marked) continue;
        raw->m_listed = true;
        if (raw->callbackMask() & Component::kUpdate) {
            auto at = std::upper_bound(m_updateList.begin(), m_updateList.end(), raw, orderLess);
            // The flag goes in at the same index as its component, and first, because inserting
            // into m_updateList may invalidate `at`.
            m_updateOn.insert(m_updateOn.begin() + (at - m_updateList.begin()), !raw->m_updateOff);
            m_updateList.insert(at, raw);
        }
        if (raw->callbackMask() & Component::kFixedUpdate) {
            auto at = std::upper_bound(m_fixedList.begin(), m_fixedList.end(), raw, orderLess);
            m_fixedOn.insert(m_fixedOn.begin() + (at - m_fixedList.begin()), raw->m_enabled);
            m_fixedList.insert(at, raw);
        }
    }
    for (auto& c : live) {
        if (c->m_started || !c->m_owner || c->gameObject().m_marked) continue;
        // A disabled or inactive component starts once it is first enabled and active: it is
        // queued again then.
        if (!c->m_awoken || !c->m_enabled || !c->gameObject().activeInHierarchy()) continue;
        c->m_started = true;
        c->start();
    }
}

std::vector<Component*>::iterator Scene::placeIn(std::vector<Component*>& list, Component* c) {
    // Its place in the list, found by the list's own order (execution order, then creation).
    auto at = std::lower_bound(list.begin(), list.end(), c, [](Component* a, Component* b) {
        // A null entry counts as not before `c`, so the search does not land past `c` while the
        // order holds; the walk after it steps over nulls.
        return a != nullptr && orderLess(a, b);
    });
    while (at != list.end() && *at != c && (!*at || !orderLess(c, *at))) ++at;
    // Objects kept across scene loads bring serials of another scene: the order may not hold.
    if (at == list.end() || *at != c) at = std::find(list.begin(), list.end(), c);
    return at;
}

void Scene::componentUpdatingChanged(Component* c) {
    if (!c->m_listed || !(c->callbackMask() & Component::kUpdate)) return;
    auto at = placeIn(m_updateList, c);
    if (at != m_updateList.end()) m_updateOn[static_cast<size_t>(at - m_updateList.begin())] = !c->m_updateOff;
}

namespace {
/// The first entry from `i` on (before `n`) whose flag is set, eight flags at a time over the
/// long runs of components passed over; `n` when none is.
size_t nextOn(const std::vector<char>& on, size_t i, size_t n) {
    const char* f = on.data();
    while (i + 8 <= n) {
        // One word tests eight flags at once: with only flag 13 of 20 set, 0 to 7 read as zero, 8
        // to 15 do not, and the byte loop goes from 8 to 13. Fewer than eight left are read
        // singly, so nothing past `n` is touched.
        uint64_t w;
        std::memcpy(&w, f + i, 8);
        if (w) break;
        i += 8;
    }
    while (i < n && !f[i]) ++i;
    return i;
}
}  // namespace

// m_updateOn follows only m_updateOff, so the started, enabled, marked and active states are
// tested here. Entries must not be inserted or dropped during the walk, or the index would point
// at another component.
void Scene::runUpdates(bool pausedOnly) {
    size_t n = m_updateList.size();
    // The flags are read as the walk reaches them: an update may switch a later one.
    for (size_t i = nextOn(m_updateOn, 0, n); i < n; i = nextOn(m_updateOn, i + 1, n)) {
        Component* c = m_updateList[i];
        if (!c || !c->m_started || !c->m_enabled || c->gameObject().m_marked) continue;
        if (pausedOnly && !c->updatesWhilePaused()) continue;
        if (!c->gameObject().activeInHierarchy()) continue;
        c->update();
    }
}

void Scene::runFixedUpdates() {
    size_t n = m_fixedList.size();
    for (size_t i = nextOn(m_fixedOn, 0, n); i < n; i = nextOn(m_fixedOn, i + 1, n)) {
        Component* c = m_fixedList[i];
        if (!c || !c->m_started || !c->m_enabled || c->gameObject().m_marked) continue;
        if (!c->gameObject().activeInHierarchy()) continue;
        c->fixedUpdate();
    }
}

// Marks and notifies but frees nothing: the objects stay in m_objects until flushDestroyed. The
// mark is set before the callbacks, so finds pass over the object, and one queued for removal
// twice is notified once.
void Scene::removeNow(GameObject* obj) {
    std::vector<GameObject*> sub;
    collectSubtree(obj, sub);
    for (auto* o : sub) {
        if (o->m_marked) continue;
        o->m_marked = true;
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            if (c->m_enabledNotified) {
                c->m_enabledNotified = false;
                c->onDisable();
            }
            if (c->m_awoken) c->onDestroy();
        }
    }
    if (Transform* p = obj->transform().parent()) {
        auto& v = p->m_children;
        v.erase(std::remove(v.begin(), v.end(), &obj->transform()), v.end());
        obj->transform().m_parent = nullptr;
    }
    m_persistent.erase(std::remove(m_persistent.begin(), m_persistent.end(), obj), m_persistent.end());
    m_listsDirty = true;
}

// Returns true when something from either queue went. Objects already marked by a direct removeNow
// are taken off the lists here too, but do not count.
bool Scene::flushDestroyed() {
    bool any = false;
    double now = Time::timeD();
    if (!m_componentDestroyQueue.empty()) {
        // Moved out so that a component destroy asked for by these callbacks waits for the next
        // flush; an object destroyed there without delay still goes in this one.
        auto q = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (auto& w : q) {
            auto c = w.lock();
            if (!c || !c->m_owner) continue;
            GameObject& o = c->gameObject();
            if (c->m_enabledNotified) {
                c->m_enabledNotified = false;
                c->onDisable();
            }
            if (c->m_awoken) c->onDestroy();
            auto& comps = o.m_components;
            for (size_t i = 0; i < comps.size(); ++i)
                if (comps[i] == c) {
                    comps.erase(comps.begin() + static_cast<long>(i));
                    break;
                }
            Component* raw = c.get();
            std::erase(o.m_physicsParts, raw);
            // Set to null rather than erased, so the entries keep their index and stay beside
            // their flags until the compaction below.
            std::replace(m_updateList.begin(), m_updateList.end(), raw, static_cast<Component*>(nullptr));
            std::replace(m_fixedList.begin(), m_fixedList.end(), raw, static_cast<Component*>(nullptr));
            m_listsDirty = true;
            any = true;
        }
    }
    if (!m_destroyQueue.empty() && m_destroySoonest <= now + 1e-9) {
        std::vector<Pending> keep;
        std::vector<std::shared_ptr<GameObject>> due;
        for (auto& p : m_destroyQueue) {
            auto o = p.obj.lock();
            if (!o || o->m_marked) continue;
            if (p.when <= now + 1e-9)
                due.push_back(o);
            else
                keep.push_back(p);
        }
        // The queue is settled before removeNow runs, because onDisable and onDestroy may call
        // destroy, which adds to it.
        m_destroyQueue = std::move(keep);
        m_destroySoonest = std::numeric_limits<double>::infinity();
        for (const Pending& p : m_destroyQueue) m_destroySoonest = std::min(m_destroySoonest, p.when);
        for (auto& o : due) removeNow(o.get());
        any = any || !due.empty();
    }
    if (m_listsDirty) {
        // Reads the owning object, so the lists must be closed up before m_objects lets the marked
        // ones go. Each list and its flags move together to keep their indices matched.
        auto dead = [](Component* c) { return c == nullptr || c->gameObject().m_marked; };
        size_t kept = 0;
        for (size_t i = 0; i < m_updateList.size(); ++i)
            if (!dead(m_updateList[i])) {
                m_updateList[kept] = m_updateList[i];
                m_updateOn[kept] = m_updateOn[i];
                ++kept;
            }
        m_updateList.resize(kept);
        m_updateOn.resize(kept);
        kept = 0;
        for (size_t i = 0; i < m_fixedList.size(); ++i)
            if (!dead(m_fixedList[i])) {
                m_fixedList[kept] = m_fixedList[i];
                m_fixedOn[kept] = m_fixedOn[i];
                ++kept;
            }
        m_fixedList.resize(kept);
        m_fixedOn.resize(kept);
        // Off the lists while they are alive: the erase frees them.
        std::vector<GameObject*> gone;
        for (auto& o : m_objects)
            if (o->m_marked) gone.push_back(o.get());
        unlistGone(gone);
        m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(), [](auto& o) { return o->m_marked; }),
                        m_objects.end());
        m_listsDirty = false;
        m_contentsVersion = newContentsVersion();
    }
    if (any) {
        m_contentsVersion = newContentsVersion();
        m_scheduler->sweep();
    }
    return any;
}

// Only roots are removed, as removeNow takes their children along; trees under a persistent root
// stay. Waiting object destroys are dropped, those for kept objects too.
void Scene::unloadAll() {
    for (auto& o : m_objects)
        if (!o->transform().parent() && !isPersistent(o.get())) removeNow(o.get());
    m_destroyQueue.clear();
    m_destroySoonest = std::numeric_limits<double>::infinity();
    flushDestroyed();
    // Needed even after the flush, which sweeps only when its own queues removed something; the
    // roots above were removed directly.
    m_scheduler->sweep();
    if (m_physics) m_physics->sceneUnloaded();
}

}  // namespace bs
