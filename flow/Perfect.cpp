#include "flow/Perfect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/UIImage.h"

namespace bs {

Routine Perfect::PerfectAction() {
    const int show = ++m_shows;
    if (UIImage* img = getComponent<UIImage>(); img && !images.empty()) {
        img->sprite = images[static_cast<size_t>(Random::range(0, static_cast<int>(images.size()) - 1))];
        img->setNativeSize();
    }
    co_await wait(2);
    // A banner hidden and shown again meanwhile keeps its own, later 2 s.
    if (show == m_shows) gameObject().setActive(false);
}

}  // namespace bs
