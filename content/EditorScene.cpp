#include "content/EditorScene.h"

#include <utility>

#include "content/EditorSession.h"
#include "content/GameHooks.h"
#include "content/LevelEditor.h"
#include "field/ObjectNames.h"
#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UI.h"
#include "scenery/CameraSize.h"

namespace bs {

namespace {

/// In the scenes a test play may reach: back to the editor a moment after the level is won or
/// lost (its closing panel shown), or at once from any other scene (the map, the title screen).
class BackToEditor : public Behaviour<BackToEditor> {
public:
    void update() override {
        if (!EditorSession::testing)
            return;
        if (gameObject().scene()->name() != "game") {
            EditorSession::endTest();
            return;
        }
        bool over = false;
        for (const std::string& p : UI::shownPanels())
            over = over || p == ObjectNames::MenuComplete || p == ObjectNames::MenuGameOver;
        if (!over) {
            m_since = -1;
            return;
        }
        if (m_since < 0)
            m_since = Time::unscaledTimeD();
        if (Time::unscaledTimeD() - m_since > 1.5)
            EditorSession::endTest();
    }
    bool updatesWhilePaused() const override { return true; }

private:
    double m_since = -1;
};

/// On the map with the development keys: E opens the editor.
class EditorKey : public Behaviour<EditorKey> {
public:
    void update() override {
        if (Input::keyDown(Key::E))
            Engine::get().loadScene("editor");
    }
};

Engine::SceneBuilder wrapped(Engine::SceneBuilder before, std::function<void(Scene&)> after) {
    return [before = std::move(before), after = std::move(after)](Scene& s) {
        before(s);
        after(s);
    };
}

}  // namespace

void EditorScene::build(Scene& s) {
    GameObject* cam = s.create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<Camera>();
    // The game's view: the whole width of the field on every screen shape.
    camera->orthographicSize = std::max(7.1f, CameraSize::widthFit(Screen::width(), Screen::height()));
    camera->backgroundColor = Color::hex(0x8fb9d4);
    s.create("Editor")->addComponent<LevelEditor>();
}

void EditorScene::registerScenes(int editLevel, bool devKeys, const std::map<std::string, SceneBuilder>& around) {
    if (editLevel > 0 && EditorSession::level == 0)
        EditorSession::level = editLevel;
    Engine::registerScene("editor", EditorScene::build);
    for (const auto& [name, builder] : around)
        Engine::registerScene(name, wrapped(builder, [devKeys, map = name == "map"](Scene& s) {
                                  // Whichever way a test play leaves the level, it comes back.
                                  if (EditorSession::testing)
                                      s.create("BackToEditor")->addComponent<BackToEditor>();
                                  if (devKeys && map)
                                      s.create("EditorKey")->addComponent<EditorKey>();
                              }));

    auto& h = GameHooks::get();
    h.type = [](const std::string& text) {
        LevelEditor* e = LevelEditor::current();
        return e && e->type(text);
    };
    h.stateName = [game = std::move(h.stateName)] {
        // The editor's own states, for scripts: checking while a check runs, then checked.
        if (LevelEditor::current() && Scene::current().name() == "editor") {
            const LevelCheck::Report* r = EditorSession::check ? &EditorSession::check->poll() : nullptr;
            return std::string(r && r->running ? "Checking" : r && r->finished ? "Checked" : "Editing");
        }
        return game ? game() : std::string();
    };
    h.fillDump = [game = std::move(h.fillDump)](nlohmann::json& j) {
        if (game)
            game(j);
        if (LevelEditor* e = LevelEditor::current(); e && Scene::current().name() == "editor")
            j["editor"] = e->describe();
    };
}

}  // namespace bs
