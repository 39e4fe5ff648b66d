#pragma once
/// Keeps the record of the run as it plays: every input event as it is queued, buttons
/// pressed by name, the automatic player's actions, resizes, the application's background and
/// foreground, and each frame's time step. One recorder at a time is current.
#include <string>

#include "app/Record.h"

namespace bs {

class Recorder {
public:
    /// Starts recording from `head` (its frames are kept: a resumed attempt goes on from them)
    /// and makes this recorder the current one.
    explicit Recorder(Record head);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// The recorder in use, or nullptr.
    static Recorder* current();

    void button(const std::string& path);
    void call(const std::string& action);
    /// What an advert or a purchase came to, in the frame running now; `afterTick` when it
    /// came after the frame's advert tick (the player closed an advert).
    void outcome(Record::Outcome kind, int result, bool afterTick);
    /// The frame's advert tick has run: answers from here on came after it.
    void adsTicked() { m_afterTick = true; }
    /// Ends the frame about to run with time step `dt` (its events are the ones seen since).
    void closeFrame(double dt);
    /// While suspended nothing is added (a replay feeds what is recorded already).
    void suspend(bool on) { m_suspended = on; }

    Record& record() { return m_record; }
    const Record& record() const { return m_record; }

private:
    void add(Record::Event e);
    Record m_record;
    Record::Frame m_open;
    int m_width, m_height;
    int m_appListener = 0;
    bool m_suspended = false;
    bool m_afterTick = false;
};

}  // namespace bs
