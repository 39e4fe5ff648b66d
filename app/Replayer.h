#pragma once
/// Plays a record back: sets the run up as the record began (seed, settings store, screen)
/// and, before each frame, feeds that frame's events and gives its time step.
#include <cstddef>
#include <string>

#include "app/Record.h"

namespace bs {

class Replayer {
public:
    explicit Replayer(Record record) : m_record(std::move(record)) {}

    /// Why the record cannot be replayed by this build on these levels (another build, a
    /// changed level file); empty when it can.
    std::string mismatch() const;
    /// Puts the run where the record began: the store's values (keeping the store's folder),
    /// the generator's state when the record keeps one, the clocks and the pointer, and, when
    /// `setScreen`, the screen size. False with `why` for a store text that cannot be read.
    bool prepare(bool setScreen, std::string& why) const;

    bool done() const { return m_next >= m_record.frames.size(); }
    /// Feeds the next frame's events and returns its time step (0 once done).
    double feed();
    size_t framesFed() const { return m_next; }
    const Record& record() const { return m_record; }

private:
    Record m_record;
    size_t m_next = 0;
};

}  // namespace bs
