// What the browser page and its test may ask the running game: the same JSON as a dump, and
// where a button is on the page, so that a test taps it like a person would.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "app/Dump.h"
#include "platform/core/GameObject.h"
#include "platform/display/Window.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"

namespace {
std::string g_reply;
}

extern "C" {

/// The game as a dump would show it (scene, state, moves, buttons, store, ...), as JSON text.
EMSCRIPTEN_KEEPALIVE const char* bloomshot_dump() {
    g_reply = bs::Dump::make("").dump();
    return g_reply.c_str();
}

/// The centre of the shown button at `path`, in CSS pixels of the canvas, as "x,y"; empty
/// when there is no such button.
EMSCRIPTEN_KEEPALIVE const char* bloomshot_button_point(const char* path) {
    g_reply.clear();
    bs::Window* w = bs::Window::current();
    bs::UIButton* b = bs::UIButton::findPath(path ? path : "");
    if (!w || !b) return g_reply.c_str();
    bs::Rect r = bs::UIRect::of(b->gameObject()).screenRect();
    bs::Vector2 p = w->gameToWindow({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    g_reply = std::to_string(p.x) + "," + std::to_string(p.y);
    return g_reply.c_str();
}
}
#endif
