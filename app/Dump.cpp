/*
 * Gathers the state of a run into one JSON object and writes it to a file. `make` also works when
 * no scene is open, and `write` calls it only once the file has opened, so a bad path costs no
 * gathering.
 */
#include "app/Dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/AutoPlayer.h"
#include "content/GameHooks.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace bs {

nlohmann::json Dump::make(const std::string& error) {
    nlohmann::json j;
    Scene* s = Scene::currentOrNull();
    j["scene"] = s ? s->name() : "";
    j["frame"] = Time::frameCount();
    j["time"] = Time::timeD();
    // The nulls give a dump these keys whatever scene ran; the game's hook then overwrites the
    // ones it fills.
    for (const char* k : {"state", "mode", "level", "moves", "score", "stars", "targets", "combo", "balls", "falling",
                          "catapult", "next", "colors_in_play", "colors_on_field", "scored", "panels", "buttons", "map", "map_scroll"})
        j[k] = nullptr;
    if (auto& fill = GameHooks::get().fillDump) fill(j);
    j["shots"] = AutoPlayer::shotsThisRun();
    j["prefs"] = PlayerPrefs::snapshot();
    j["log"] = Log::lines();
    // An error passed in replaces one set by the hook. Without it the hook's own stays, or the key
    // becomes null.
    if (!error.empty())
        j["error"] = error;
    else if (!j.contains("error"))
        j["error"] = nullptr;
    return j;
}

bool Dump::write(const std::string& file, const std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::error("cannot write dump file " + file + " (" + std::strerror(errno) + ")");
        return false;
    }
    out << make(error).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out.close();
    if (!out) {
        Log::error("cannot write dump file " + file + " (" + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

}  // namespace bs
