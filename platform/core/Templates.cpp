#include "platform/core/Scene.h"

#include <map>

namespace bs {

namespace {
struct TemplateStore {
    std::map<std::string, Templates::Builder> builders;
    std::map<std::string, GameObject*> built;
    std::unique_ptr<Scene> holder;
};
TemplateStore& store() {
    static TemplateStore s;
    return s;
}
}  // namespace

Scene& Templates::holder() {
    auto& s = store();
    if (!s.holder) {
        s.holder = std::make_unique<Scene>();
        s.holder->setName("templates");
        // Templates are never awoken or run: their components only wait to be copied.
        s.holder->beginBuild();
    }
    return *s.holder;
}

void Templates::define(const std::string& path, Builder b) {
    auto& s = store();
    s.builders[path] = std::move(b);
    // A copy built by the old builder would hide the new one. It stays in the holder, as
    // something may still point at it, and the next get builds the template afresh.
    s.built.erase(path);
}

GameObject* Templates::get(const std::string& path) {
    auto& s = store();
    if (auto it = s.built.find(path); it != s.built.end()) return it->second;
    auto b = s.builders.find(path);
    if (b == s.builders.end()) return nullptr;
    GameObject* root = make(path.substr(path.rfind('/') + 1), b->second);
    s.built[path] = root;
    return root;
}

GameObject* Templates::make(const std::string& name, const Builder& b) {
    Scene& h = holder();
    GameObject* root = h.create(name);
    b(*root, h);
    return root;
}

void Templates::clearInstances() {
    auto& s = store();
    s.built.clear();
    s.holder.reset();
}

}  // namespace bs
