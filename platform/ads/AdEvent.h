#pragma once
/// A notification an advert raises (loaded, failed to load, closed). Handlers are called in
/// the order they subscribed; a handler may unsubscribe itself or others while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace bs {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns the id that unsubscribe() takes (never 0).
    int subscribe(Handler h) {
        m_handlers.push_back({++m_next, std::move(h)});
        return m_next;
    }
    void unsubscribe(int id) {
        for (auto& e : m_handlers)
            if (e.first == id)
                e.second = nullptr;
    }
    void raise(Args... args) {
        // Handlers subscribed while raising wait for the next time.
        const size_t n = m_handlers.size();
        for (size_t i = 0; i < n; ++i)
            if (Handler h = m_handlers[i].second)
                h(args...);
        std::erase_if(m_handlers, [](auto& e) { return !e.second; });
    }
    bool empty() const {
        for (auto& e : m_handlers)
            if (e.second)
                return false;
        return true;
    }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_next = 0;
};

}  // namespace bs
