/*
 * Collects what reaches the game from outside into a Record while the game runs. The constructor
 * hooks into input, application events and advert answers; input and application events, like
 * button() and call(), go into the open frame m_open, which closeFrame() moves into the record
 * with its time step. Advert outcomes go to the frame closed last, if there is one. While
 * m_suspended is set, neither events nor frames are added.
 */
#include "app/Recorder.h"

#include "platform/ads/AdBackEnd.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/lifecycle/AppEvents.h"

namespace bs {

namespace {
Recorder*& slot() {
    static Recorder* r = nullptr;
    return r;
}
}  // namespace

Recorder::Recorder(Record head) : m_record(std::move(head)), m_width(m_record.width), m_height(m_record.height) {
    slot() = this;
    Input::setTap([this](const detail::InputEvent& in) {
        Record::Event e;
        switch (in.kind) {
            case detail::InputEvent::Kind::Pointer:
                e.kind = Record::Event::Kind::Pointer;
                break;
            case detail::InputEvent::Kind::Move:
                e.kind = Record::Event::Kind::Move;
                break;
            case detail::InputEvent::Kind::Key:
                e.kind = Record::Event::Kind::Key;
                e.a = static_cast<int>(in.key);
                break;
            case detail::InputEvent::Kind::Wheel:
                e.kind = Record::Event::Kind::Wheel;
                break;
            case detail::InputEvent::Kind::Secondary:
                e.kind = Record::Event::Kind::Secondary;
                break;
        }
        // Copied for every kind alike; Record::encode() writes just the fields that the kind uses.
        e.down = in.down;
        e.x = in.pos.x;
        e.y = in.pos.y;
        add(std::move(e));
    });
    // The end of the program is no event of the game's: a replay ends with its record.
    m_appListener = AppEvents::subscribe([this](AppEvents::Kind k) {
        if (k == AppEvents::Kind::Quit)
            return;
        Record::Event e;
        e.kind = Record::Event::Kind::App;
        e.a = static_cast<int>(k);
        add(std::move(e));
    });
    AdBackEnd::observe([this](AdBackEnd::Answer a, int number, bool yes) {
        if (a == AdBackEnd::Answer::End) {
            outcome(Record::Outcome::AdvertEnd, yes ? 1 : 0, m_afterTick);
        } else if (a == AdBackEnd::Answer::Cover) {
            outcome(Record::Outcome::BannerCover, number, m_afterTick);
        } else if (number >= m_record.adLoads) {
            // Loads are counted from the record's start, and the lowest bit holds the answer: with
            // adLoads 3, a yes for load 5 gives (5 - 3) * 2 + 1 = 5. Answers to loads numbered
            // below adLoads are left out.
            outcome(Record::Outcome::AdvertLoad, (number - m_record.adLoads) * 2 + (yes ? 1 : 0), m_afterTick);
        }
    });
}

// The hooks hold a pointer to this object, so they are taken away before it goes. The slot is
// cleared only if it still points here, so a recorder made later stays current.
Recorder::~Recorder() {
    AdBackEnd::observe(nullptr);
    if (slot() == this)
        slot() = nullptr;
    Input::setTap(nullptr);
    AppEvents::unsubscribe(m_appListener);
}

Recorder* Recorder::current() { return slot(); }

void Recorder::add(Record::Event e) {
    if (!m_suspended)
        m_open.events.push_back(std::move(e));
}

void Recorder::button(const std::string& path) {
    Record::Event e;
    e.kind = Record::Event::Kind::Button;
    e.text = path;
    add(std::move(e));
}

void Recorder::call(const std::string& action) {
    Record::Event e;
    e.kind = Record::Event::Kind::Call;
    e.text = action;
    add(std::move(e));
}

void Recorder::outcome(Record::Outcome kind, int result, bool afterTick) {
    if (m_suspended)
        return;
    Record::Event e;
    e.kind = Record::Event::Kind::Outcome;
    e.a = static_cast<int>(kind);
    e.b = result;
    // An outcome has no press or release, so `down` carries whether it came after the tick.
    e.down = afterTick;
    // Answers come while a frame runs: they belong to it, not to the input of the next one.
    (m_record.frames.empty() ? m_open : m_record.frames.back()).events.push_back(std::move(e));
}

// Has to be called before the frame runs: the input gathered so far becomes the frame's events,
// and outcomes that arrive while it runs are appended to frames.back().
void Recorder::closeFrame(double dt) {
    if (m_suspended)
        return;
    // The size is compared with the last one recorded, at first the header's, so a resize costs
    // one event in the frame where it shows.
    if (Screen::width() != m_width || Screen::height() != m_height) {
        m_width = Screen::width();
        m_height = Screen::height();
        Record::Event e;
        e.kind = Record::Event::Kind::Resize;
        e.a = m_width;
        e.b = m_height;
        // The size holds for the whole frame, whichever event came first.
        m_open.events.insert(m_open.events.begin(), std::move(e));
    }
    m_afterTick = false;
    m_open.dt = dt;
    m_record.frames.push_back(std::move(m_open));
    m_open = Record::Frame{};
}

}  // namespace bs
