// What the browser page and its test may ask the running game: the same JSON as a dump, and
// where a button is on the page, so that a test taps it like a person would.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <optional>
#include <string>

#include "app/Dump.h"
#include "content/EditorSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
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

/// The centre of the shown button at `path`, or else of the active scene object of that name
/// (a level node on the map), in CSS pixels of the canvas, as "x,y"; empty when neither exists.
EMSCRIPTEN_KEEPALIVE const char* bloomshot_button_point(const char* path) {
    g_reply.clear();
    bs::Window* w = bs::Window::current();
    if (!w || !path) return g_reply.c_str();
    std::optional<bs::Vector2> at;
    if (bs::UIButton* b = bs::UIButton::findPath(path)) {
        bs::Rect r = bs::UIRect::of(b->gameObject()).screenRect();
        at = bs::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    } else if (bs::Scene* s = bs::Scene::currentOrNull(); s && bs::Camera::main()) {
        if (bs::GameObject* o = s->find(path)) at = bs::Camera::main()->worldToScreenPoint(o->transform().position());
    }
    if (!at) return g_reply.c_str();
    bs::Vector2 p = w->gameToWindow(*at);
    g_reply = std::to_string(p.x) + "," + std::to_string(p.y);
    return g_reply.c_str();
}

/// Files the page read from the device for the editor: level `level` (0: the level open now),
/// its level text and its specials, either one missing (a null pointer).
EMSCRIPTEN_KEEPALIVE void bloomshot_editor_open(int level, const char* text, const char* specials) {
    auto given = [](const char* t) { return t ? std::optional<std::string>(t) : std::nullopt; };
    bs::EditorSession::openTexts(level, given(text), given(specials));
}
}
#endif
