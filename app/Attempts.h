#pragma once
/// Every attempt at a level in the player's game is recorded from the level's start. While it
/// runs, `attempt.rec` in the data folder holds it up to the end of the last turn (and up to
/// the moment the application was sent to the background). Should the program end with an
/// attempt still running, the next start opens the map with an offer to resume it: the level
/// is rebuilt and the record replayed at full speed behind the loading cover (silent, without
/// adverts or store writes) before the player takes over. A finished attempt is kept as
/// `last.rec`; a won one that beats the level's best score as `best-N.rec`, to watch.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Record.h"
#include "app/Recorder.h"

namespace bs {

class Attempts {
public:
    static constexpr const char* kAttemptFile = "attempt.rec";
    static constexpr const char* kLastFile = "last.rec";
    static std::string bestFile(int level) { return "best-" + std::to_string(level) + ".rec"; }

    /// `active`: the player's own game (a window on a store folder); an inactive one records
    /// nothing and offers nothing.
    explicit Attempts(bool active);
    ~Attempts();
    Attempts(const Attempts&) = delete;
    Attempts& operator=(const Attempts&) = delete;

    /// The level of the attempt left running by the last start (0: none). One that this build
    /// or the level files can no longer replay has been dropped with a log line.
    int pendingLevel() const { return m_pending ? m_pending->level : 0; }

    /// Before each frame, after its input is in: a resume or a playback asked for is done now,
    /// and the attempt is saved at the end of each turn.
    void beforeFrame();
    /// The frame about to run, with its time step.
    void closeFrame(double dt);
    /// The program ends: an attempt still running stays resumable.
    void finish();
    /// A playback of a best attempt is under way (the frame loop feeds it instead of input).
    bool watching() const;
    /// The next frame's time step of the playback, fed with its input; false once it is over.
    bool feedWatch(double& dt);

private:
    void levelStarts(const std::string& scene);
    Record startHead() const;
    void save();
    /// The recorded attempt is over for this run: kept as the last (and maybe the best).
    void endRecord(bool programEnds = false);
    void replayResume();
    void keepIfBest(const Record& rec, const std::string& bytes);
    void startWatch(int level);
    void endWatch();
    bool m_active;
    std::string m_levelFolder;  ///< the game's own levels; attempts are of those only
    std::optional<Recorder> m_recorder;
    std::optional<Record> m_pending;
    bool m_running = false;  ///< the recorded attempt has not been won, lost or given up
    bool m_won = false;
    bool m_bestChecked = false;  ///< the won attempt was compared with the level's best
    bool m_turnWasOver = false;  ///< the last frame was at the end of a turn
    bool m_resumeAsked = false;
    int m_watchAsked = 0;
    // The record whose start a scene load about to happen takes on (a resume, a playback).
    const Record* m_startFrom = nullptr;
    struct Watch;
    std::unique_ptr<Watch> m_watch;
    int m_appListener = 0;
    std::map<int, bool> m_bestKept;  ///< levels known to have (or not) a best attempt on disk
};

}  // namespace bs
