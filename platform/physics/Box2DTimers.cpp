#include "platform/physics/Box2DTimers.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#include <sys/time.h>

#include <cstdint>
#include <cstring>

namespace {

/// The Box2D library's code in memory, found once.
struct Range {
    uintptr_t lo = 0, hi = 0;
};

Range findBox2D() {
    Range r;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libbox2d"))
                return 0;
            auto* out = static_cast<Range*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type == PT_LOAD && (ph.p_flags & PF_X)) {
                    out->lo = info->dlpi_addr + ph.p_vaddr;
                    out->hi = out->lo + ph.p_memsz;
                }
            }
            return 1;
        },
        &r);
    return r;
}

const Range& box2D() {
    static const Range r = findBox2D();
    return r;
}

using Clock = int (*)(struct timeval*, void*);
bool g_quiet = false;

}  // namespace

extern "C" int gettimeofday(struct timeval* __restrict tv, void* __restrict tz) noexcept {
    static const Clock real = reinterpret_cast<Clock>(dlsym(RTLD_NEXT, "gettimeofday"));
    const auto from = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    if (g_quiet && from >= box2D().lo && from < box2D().hi) {
        tv->tv_sec = 0;
        tv->tv_usec = 0;
        return 0;
    }
    return real ? real(tv, tz) : -1;
}

namespace bs {
bool Box2DTimers::quieten() {
    g_quiet = box2D().hi > box2D().lo;
    return g_quiet;
}
}  // namespace bs

#else

namespace bs {
bool Box2DTimers::quieten() { return false; }
}  // namespace bs

#endif
