#include "platform/core/MissingObject.h"

#include <cstdio>
#include <cstdlib>

namespace bs {

namespace {

MissingObject::Handler& handler() {
    static MissingObject::Handler h;
    return h;
}

// An assert that names the object: a required part missing is a fault in the making of the
// scene, found at once in a debug build rather than as a panel that silently never opens.
void buildsOwn([[maybe_unused]] const std::string& what) {
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
#endif
}

}  // namespace

MissingObject::Handler MissingObject::setHandler(Handler h) {
    Handler before = std::move(handler());
    handler() = std::move(h);
    return before;
}

void MissingObject::report(std::string_view name, std::string_view under, const std::source_location& where) {
    std::string what = "required object \"" + std::string(name) + "\"";
    if (!under.empty())
        what += " under \"" + std::string(under) + "\"";
    what += " not found (" + std::string(where.file_name()) + ":" + std::to_string(where.line()) + ")";
    if (handler())
        handler()(what);
    else
        buildsOwn(what);
}

}  // namespace bs
