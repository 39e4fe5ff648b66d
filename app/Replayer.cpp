/*
 * Sets a run up from a recorded state and then puts the recorded input back, one frame at a time.
 * The settings, random generator, clock, pointer and, if asked, the screen are restored first;
 * feed then runs before each frame, hands out that frame's events in their recorded order and
 * returns the time step to run it with. Pointer, key and wheel events go back through Input, while
 * named buttons, actions and advert answers go to the code that handles them.
 */
#include "app/Replayer.h"

#include "app/AutoPlayer.h"
#include "app/ReplayAds.h"

#include <sstream>

#include "content/GameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/lifecycle/AppEvents.h"
#include "platform/store/PlayerPrefs.h"

namespace bs {

std::string Replayer::mismatch() const {
    if (m_record.version != Record::buildVersion())
        return "it was made by build " + m_record.version + ", this is " + Record::buildVersion();
    if (m_record.level > 0 && Record::levelFileHash(m_record.level) != m_record.levelHash)
        return "level " + std::to_string(m_record.level) + " has changed since";
    return {};
}

bool Replayer::prepare(bool setScreen, std::string& why) const {
    // The store goes first because it is the one step that reports failure: on false, nothing
    // after it has been touched.
    if (!PlayerPrefs::replaceValues(m_record.store, why))
        return false;
    // With no state in the record the generator is left as it is.
    if (!m_record.randomState.empty()) {
        std::istringstream state(m_record.randomState);
        state >> Random::engine();
    }
    if (m_record.clock)
        Engine::get().setClock(*m_record.clock);
    Input::restorePointer(m_record.pointer, m_record.pointerHeld);
    if (setScreen)
        Screen::setSize(m_record.width, m_record.height);
    return true;
}

double Replayer::feed() {
    if (done())
        return 0;
    const Record::Frame& f = m_record.frames[m_next++];
    using Kind = Record::Event::Kind;
    for (const Record::Event& e : f.events) {
        switch (e.kind) {
            case Kind::Pointer:
                Input::pushPointer(e.down, {e.x, e.y});
                break;
            case Kind::Secondary:
                Input::pushSecondary(e.down, {e.x, e.y});
                break;
            case Kind::Move:
                Input::movePointer({e.x, e.y});
                break;
            case Kind::Key:
                // The number comes from the record, so it is checked against the enum before the
                // cast.
                if (e.a >= 0 && e.a < static_cast<int>(Key::Count))
                    Input::pushKey(static_cast<Key>(e.a), e.down);
                break;
            case Kind::Wheel:
                Input::pushWheel(e.x);
                break;
            case Kind::Button:
                // A press that finds no button is logged and the replay goes on. The frame in the
                // message counts from 1, since m_next has already moved past it.
                if (auto& click = GameHooks::get().click; !click || !click(e.text))
                    Log::warning("replay: no button '" + e.text + "' to press at frame " + std::to_string(m_next));
                break;
            case Kind::Call:
                if (!AutoPlayer::perform(e.text))
                    Log::warning("replay: cannot do '" + e.text + "' at frame " + std::to_string(m_next));
                break;
            case Kind::Resize:
                Screen::setSize(e.a, e.b);
                break;
            case Kind::App:
                if (e.a >= 0 && e.a <= static_cast<int>(AppEvents::Kind::FocusLost))
                    AppEvents::post(static_cast<AppEvents::Kind>(e.a));
                break;
            case Kind::Outcome:
                if (ReplayAds* ads = ReplayAds::installed())
                    ads->answer(e);
                break;
        }
    }
    return f.dt;
}

}  // namespace bs
