/*
 * Turns the game's hooks and the frame loop's calls into recordings and playbacks of levels. The
 * resume and watch hooks only note a request; beforeFrame() carries it out, then follows the
 * game's state to save the running record or mark it ended, and closeFrame() adds the frame's time
 * step. A scene load reaches levelStarts() through beforeBuild: it takes on the start that
 * m_startFrom points to, or closes the old record and may open a new one. finish() saves what
 * still runs and detaches from the engine.
 */
#include "app/Attempts.h"

#include <sstream>

#include "app/ReplayAds.h"
#include "app/Replayer.h"
#include "content/GameHooks.h"
#include "field/ObjectNames.h"
#include "platform/ads/HeadlessAds.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/TextResources.h"
#include "platform/input/Input.h"
#include "platform/lifecycle/AppEvents.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"

namespace bs {

namespace {

std::string stateName() {
    auto& f = GameHooks::get().stateName;
    return f ? f() : std::string();
}

// Gives 0 when no hook is set or the dump holds no whole-number score.
int currentScore() {
    nlohmann::json j;
    if (auto& fill = GameHooks::get().fillDump)
        fill(j);
    return j.contains("score") && j["score"].is_number_integer() ? j["score"].get<int>() : 0;
}

std::optional<Record> readRecord(const std::string& file, std::string& why) {
    std::optional<std::string> bytes = PlayerPrefs::readFile(file);
    if (!bytes) {
        why = "cannot be read";
        return std::nullopt;
    }
    return Record::decode(*bytes, why);
}

}  // namespace

// While a record plays back in the player's game, adverts answer as the record says; the live
// back end is put back afterwards, with the loads still waiting asked again there.
class AdsForReplay {
public:
    explicit AdsForReplay(const Record& rec) {
        if (!rec.liveAds)
            return;
        auto replay = std::make_unique<ReplayAds>(rec.adLoads, rec.adCover);
        m_replay = replay.get();
        m_replay->takeOver(AdBackEnd::get());
        m_replay->begin();
        // swap() hands out the live back end, and m_live owns it until handBack(). For a record
        // made without live adverts m_live stays null and nothing is put back.
        m_live = AdBackEnd::swap(std::move(replay));
    }
    ~AdsForReplay() { handBack(); }
    AdsForReplay(const AdsForReplay&) = delete;
    AdsForReplay& operator=(const AdsForReplay&) = delete;
    // Works once: moving m_live out leaves it null, so the destructor does nothing after an
    // explicit call. handOver() has to come before the swap, because AdBackEnd owns the object
    // m_replay points to, and it goes away when the result of swap() is dropped.
    void handBack() {
        if (!m_live)
            return;
        m_replay->handOver(*m_live);
        AdBackEnd::swap(std::move(m_live));
    }

private:
    std::unique_ptr<AdBackEnd> m_live;
    ReplayAds* m_replay = nullptr;
};

namespace {

void showCover(bool on) {
    if (GameObject* l = Scene::current().find(ObjectNames::Loading))
        l->transform().setLocalScale(on ? Vector3{1, 1, 1} : Vector3{0, 0, 0});
}

}  // namespace

// A playback of a best attempt in the window, at the record's pace; the store is put back as
// it was when it ends.
struct Attempts::Watch {
    // Members are built in the order declared below: ads reads the record inside replayer, so
    // replayer must stay ahead of it.
    explicit Watch(Record rec) : replayer(std::move(rec)), store(PlayerPrefs::text()), ads(replayer.record()) {}
    Replayer replayer;
    std::string store;
    AdsForReplay ads;
};

Attempts::Attempts(bool active) : m_active(active), m_levelFolder(TextResources::levelFolder()) {
    auto& h = GameHooks::get();
    h.pendingAttempt = [this] { return pendingLevel(); };
    h.resumeAttempt = [this] { m_resumeAsked = m_pending.has_value(); };
    h.dropAttempt = [this] {
        m_pending.reset();
        PlayerPrefs::removeFile(kAttemptFile);
    };
    h.hasBestAttempt = [this](int level) {
        if (!m_active || level <= 0)
            return false;
        auto known = m_bestKept.find(level);
        if (known == m_bestKept.end())
            known = m_bestKept.emplace(level, PlayerPrefs::readFile(bestFile(level)).has_value()).first;
        return known->second;
    };
    h.watchBestAttempt = [this](int level) { m_watchAsked = level; };
    if (!m_active)
        return;
    Engine::get().beforeBuild = [this](const std::string& scene) { levelStarts(scene); };
    m_appListener = AppEvents::subscribe([this](AppEvents::Kind k) {
        if (k == AppEvents::Kind::Pause || k == AppEvents::Kind::FocusLost)
            save();
    });
    if (!PlayerPrefs::readFile(kAttemptFile))
        return;
    std::string why;
    std::optional<Record> rec = readRecord(kAttemptFile, why);
    if (rec && rec->level > 0)
        why = Replayer(*rec).mismatch();
    else if (rec)
        why = "it holds no level";
    // An empty why means the record can be replayed. A failed read, a record without a level or a
    // mismatch drops the file, so no resume is offered.
    if (!rec || !why.empty()) {
        Log::info("attempt.rec dropped: " + why);
        PlayerPrefs::removeFile(kAttemptFile);
        return;
    }
    m_pending = std::move(rec);
}

Attempts::~Attempts() {
    auto& h = GameHooks::get();
    h.pendingAttempt = nullptr;
    h.resumeAttempt = nullptr;
    h.dropAttempt = nullptr;
    h.hasBestAttempt = nullptr;
    h.watchBestAttempt = nullptr;
}

Record Attempts::startHead() const {
    Record head;
    head.version = Record::buildVersion();
    head.scene = "game";
    head.level = PlayerPrefs::getInt(StoreKeys::OpenLevel, 1);
    head.levelHash = Record::levelFileHash(head.level);
    head.width = Screen::width();
    head.height = Screen::height();
    head.store = PlayerPrefs::text();
    std::ostringstream random;
    random << Random::engine();
    head.randomState = random.str();
    head.clock = Engine::get().clock();
    head.pointer = Input::pointerPosition();
    head.pointerHeld = Input::pointerHeld();
    head.liveAds = dynamic_cast<const HeadlessAds*>(&AdBackEnd::get()) == nullptr;
    head.adLoads = AdBackEnd::get().loadsStarted();
    // The cast drops the fraction: a cover of 0.125 is kept as 12.
    head.adCover = static_cast<int>(AdBackEnd::get().bannerCover() * 100);
    return head;
}

// The m_startFrom test has to come before the m_watch test: startWatch() sets both, and the
// playback's first load would otherwise not be prepared. Further loads while m_watch is set record
// nothing.
void Attempts::levelStarts(const std::string& scene) {
    // A resume or a playback starts its scene where its record started.
    if (m_startFrom) {
        std::string why;
        if (!Replayer(*m_startFrom).prepare(false, why))
            Log::warning("replay: " + why);
        m_startFrom = nullptr;
        return;
    }
    if (m_watch)
        return;
    endRecord();
    // A level played from another folder (the editor's test play) is no attempt of the player's.
    if (scene != "game" || TextResources::levelFolder() != m_levelFolder)
        return;
    m_recorder.emplace(startHead());
    m_running = true;
    m_won = false;
    m_bestChecked = false;
    m_turnWasOver = false;
}

void Attempts::save() {
    if (!m_recorder || !m_running || m_watch)
        return;
    PlayerPrefs::writeFile(kAttemptFile, m_recorder->record().encode());
}

void Attempts::endRecord(bool programEnds) {
    if (!m_recorder)
        return;
    // A program that ends mid-level leaves the attempt resumable; leaving the level gives it up.
    if (programEnds)
        save();
    else if (m_running)
        PlayerPrefs::removeFile(kAttemptFile);
    Record& rec = m_recorder->record();
    rec.score = currentScore();
    const std::string bytes = rec.encode();
    PlayerPrefs::writeFile(kLastFile, bytes);
    // An attempt given up midway still becomes last.rec, but only a won one is compared with the
    // best.
    if (!m_running && m_won)
        keepIfBest(rec, bytes);
    m_recorder.reset();
    m_running = false;
}

// A tie keeps the older file; a missing or unreadable best counts as none and is replaced.
void Attempts::keepIfBest(const Record& rec, const std::string& bytes) {
    std::string why;
    std::optional<Record> best = readRecord(bestFile(rec.level), why);
    if (best && best->score >= rec.score)
        return;
    if (PlayerPrefs::writeFile(bestFile(rec.level), bytes))
        m_bestKept[rec.level] = true;
}

void Attempts::beforeFrame() {
    if (m_resumeAsked) {
        m_resumeAsked = false;
        replayResume();
    }
    if (m_watchAsked) {
        const int level = m_watchAsked;
        m_watchAsked = 0;
        startWatch(level);
    }
    if (!m_recorder)
        return;
    const std::string state = stateName();
    auto& over = GameHooks::get().levelOver;
    const bool ended = over && over();
    if (m_running && (state == "Win" || ended)) {
        // Won or lost: nothing to resume; the record goes on to the end of the scene.
        m_running = false;
        m_won = state == "Win";
        PlayerPrefs::removeFile(kAttemptFile);
    }
    if (m_running) {
        auto& turnOver = GameHooks::get().turnOver;
        const bool can = turnOver && turnOver();
        // Saves only on the change from false to true: with turnOver giving no, yes, yes, no, yes
        // over five frames, it saves on the second and the fifth.
        if (can && !m_turnWasOver)
            save();
        m_turnWasOver = can;
    } else if (m_won && ended && !m_bestChecked) {
        // The completion panel shows the final score: a better attempt is kept to watch now.
        m_bestChecked = true;
        Record& rec = m_recorder->record();
        rec.score = currentScore();
        // endRecord() compares again when the scene is left; if the score has not changed, that is
        // a tie and this file stays.
        keepIfBest(rec, rec.encode());
    }
}

void Attempts::closeFrame(double dt) {
    if (m_recorder)
        m_recorder->closeFrame(dt);
}

// beforeBuild and the listener capture this object, so both are detached while it is alive.
// Clearing m_active makes a second call do nothing.
void Attempts::finish() {
    if (!m_active)
        return;
    if (m_watch)
        endWatch();
    endRecord(true);
    Engine::get().beforeBuild = nullptr;
    AppEvents::unsubscribe(m_appListener);
    m_active = false;
}

// Runs the whole recorded attempt inside one beforeFrame() call: renderer, sound, adverts, hold
// and screen size are swapped out, frames are fed until the record is used up, and then all of
// them are put back before the player goes on.
void Attempts::replayResume() {
    Record rec = std::move(*m_pending);
    m_pending.reset();
    Engine& engine = Engine::get();
    // Silent, drawn nowhere, without adverts, writing nothing: only the game's state is made.
    PlayerPrefs::holdWrites(true);
    AudioSource::muteAll(true);
    auto hold = std::move(engine.hold);
    // The record's advert answers, not the network's; nothing is shown.
    AdsForReplay ads(rec);
    engine.hold = [](double seconds) {
        AdBackEnd::get().tick(seconds);
        return AdBackEnd::get().covering();
    };
    auto screen = engine.swapRenderer(std::make_unique<NullRenderer>());
    const int width = Screen::width(), height = Screen::height();
    Screen::setSize(rec.width, rec.height);
    Input::dropQueuedAfter(0);  // what the map was given is no part of the attempt
    // levelStarts() returns early for a resume, so an open record is closed here. m_startFrom may
    // point to the local rec because the load below clears it again.
    endRecord();
    m_startFrom = &rec;
    engine.loadSceneNow("game");
    Replayer replayer(rec);
    while (!replayer.done())
        engine.frame(replayer.feed());
    engine.swapRenderer(std::move(screen));
    Screen::setSize(width, height);
    ads.handBack();
    engine.hold = std::move(hold);
    AudioSource::muteAll(false);
    PlayerPrefs::holdWrites(false);
    showCover(false);
    Log::info("attempt at level " + std::to_string(rec.level) + " resumed after " + std::to_string(rec.frames.size()) +
              " frames");
    // The attempt goes on from here, its record with it.
    m_recorder.emplace(std::move(rec));
    m_running = true;
    m_won = false;
    m_bestChecked = false;
    auto& turnOver = GameHooks::get().turnOver;
    // Starts from the present state, so a resume that stops at the end of a turn is not taken for
    // a new turn end and saved again.
    m_turnWasOver = turnOver && turnOver();
}

void Attempts::startWatch(int level) {
    std::string why;
    std::optional<Record> rec = readRecord(bestFile(level), why);
    if (!rec || !(why = Replayer(*rec).mismatch()).empty()) {
        Log::info(bestFile(level) + " cannot be watched: " + why);
        return;
    }
    // Comes before m_watch is set and writes are held, as the open record has still to be written
    // as last.rec.
    endRecord();
    m_watch = std::make_unique<Watch>(std::move(*rec));
    PlayerPrefs::holdWrites(true);
    m_startFrom = &m_watch->replayer.record();
    Engine::get().loadSceneNow("game");
}

bool Attempts::watching() const { return m_watch != nullptr; }

bool Attempts::feedWatch(double& dt) {
    if (!m_watch)
        return false;
    // The end is noticed on the call after the last frame was fed, so that frame still runs as
    // playback.
    if (m_watch->replayer.done()) {
        endWatch();
        return false;
    }
    dt = m_watch->replayer.feed();
    return true;
}

void Attempts::endWatch() {
    std::string why;
    // The old values go back while writes are still held, so those the playback set are replaced
    // before writing resumes. m_watch is released only afterwards, as it owns the saved text.
    PlayerPrefs::replaceValues(m_watch->store, why);
    PlayerPrefs::holdWrites(false);
    m_watch.reset();
    showCover(true);
    Engine::get().loadScene("map");
}

}  // namespace bs
