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
    Ref(const std::shared_ptr<T>& p) : m_ptr(p) {}
    template <class U>
    Ref(const Ref<U>& o) : m_ptr(o.weak()) {}
    Ref(const std::weak_ptr<T>& p) : m_ptr(p) {}

    /// The object, or nullptr once it has been removed.
    T* get() const { return m_ptr.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !m_ptr.expired(); }
    bool empty() const { return m_ptr.expired(); }
    void reset() { m_ptr.reset(); }
    const std::weak_ptr<T>& weak() const { return m_ptr; }
    std::shared_ptr<T> lock() const { return m_ptr.lock(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.empty(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::weak_ptr<T> m_ptr;
};

}  // namespace bs
