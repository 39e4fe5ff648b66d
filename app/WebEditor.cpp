/*
 * Connects the level editor to the browser page by filling the editor session's hooks with calls
 * into page scripts and making the worker-based check the one it uses. Page calls do nothing where
 * the page lacks the matching object.
 */
#include "app/WebEditor.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "app/WebCheck.h"
#include "content/EditorSession.h"

// clang-format off
EM_JS(void, bs_editor_sync, (), {
    if (typeof window !== 'undefined' && window.bloomshotSync) window.bloomshotSync();
});
// Returns nothing: the page hands over the files it read through bloomshot_editor_open.
EM_JS(void, bs_editor_open, (), {
    if (typeof window !== 'undefined' && window.bloomshotEditor) window.bloomshotEditor.openFiles();
});
EM_JS(void, bs_editor_download, (const char* name, const char* text), {
    if (typeof window !== 'undefined' && window.bloomshotEditor) window.bloomshotEditor.download(UTF8ToString(name), UTF8ToString(text));
});
// clang-format on

namespace bs {

void WebEditor::install(const std::string& dataFolder) {
    EditorSession::ownFolder = dataFolder + "/levels";
    EditorSession::afterSave = [] { bs_editor_sync(); };
    EditorSession::openFromDevice = [] { bs_editor_open(); };
    EditorSession::download = [](const std::string& name, const std::string& text) {
        bs_editor_download(name.c_str(), text.c_str());
    };
    LevelCheck::setMaker([] { return std::make_unique<WebCheck>(); });
    EditorSession::mostSeeds = WebCheck::kMostSeeds;
    // Lowers a larger preset to the browser's cap, 20 to 6 for instance, and leaves a smaller one
    // alone.
    EditorSession::seeds = std::min(EditorSession::seeds, WebCheck::kMostSeeds);
}

}  // namespace bs

#endif
