#pragma once
/// Weak handle to a scene object or component. Once the object has been removed from the
/// scene the handle reads as empty (and compares equal to an empty handle); nothing dangles.
#include <memory>

namespace bs {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : m_ptr(p), m_raw(p.get()) {}
    template <class U>
    Ref(const Ref<U>& o) : m_ptr(o.weak()), m_raw(o.get()) {}
    Ref(const std::weak_ptr<T>& p) : m_ptr(p), m_raw(p.lock().get()) {}

    /// The object, or nullptr once it has been removed. Objects are only freed between frames,
    /// so a pointer taken here stays valid for the rest of the frame.
    T* get() const { return m_ptr.expired() ? nullptr : m_raw; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() {
        m_ptr.reset();
        m_raw = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return m_ptr; }
    std::shared_ptr<T> lock() const { return m_ptr.lock(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.empty(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::weak_ptr<T> m_ptr;
    T* m_raw = nullptr;
};

}  // namespace bs
