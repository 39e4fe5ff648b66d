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

using Clock = int (*)(struct timeval*, void*);
// Set by quieten(), before the games start: where the Box2D library's code lies.
uintptr_t g_lo = 0, g_span = 0;

Clock realClock() {
    static const Clock real = reinterpret_cast<Clock>(dlsym(RTLD_NEXT, "gettimeofday"));
    return real;
}

}  // namespace

extern "C" int gettimeofday(struct timeval* __restrict tv, void* __restrict tz) noexcept {
    // Unsigned: below the range wraps around to far beyond it.
    if (reinterpret_cast<uintptr_t>(__builtin_return_address(0)) - g_lo < g_span) {
        tv->tv_sec = 0;
        tv->tv_usec = 0;
        return 0;
    }
    const Clock real = realClock();
    return real ? real(tv, tz) : -1;
}

namespace bs {
bool Box2DTimers::quieten() {
    const Range r = findBox2D();
    if (!realClock() || r.hi <= r.lo)
        return false;
    g_lo = r.lo;
    g_span = r.hi - r.lo;
    return true;
}
}  // namespace bs

#else

namespace bs {
bool Box2DTimers::quieten() { return false; }
}  // namespace bs

#endif
