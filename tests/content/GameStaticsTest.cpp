/*
 * Checks that the static values of the game go back to their start when a level or a whole run is
 * reset. A table holds one row per static, with a way to spoil it and a way to read it as text
 * through the show overloads. The test takes three kinds of reading in a fixed order: fresh after
 * a run reset, odd after a played level and the spoiling, and again after each reset. Comparing
 * texts lets numbers, pointers, maps and callbacks share one table.
 */
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "ads/AdPacing.h"
#include "ads/AdmobKELDO.h"
#include "ads/AdmobKELDO_Interstitial.h"
#include "ads/AdsEvents.h"
#include "ads/KELDO_GMA_Connector.h"
#include "ads/LevelEditorBase.h"
#include "ads/ads_banner.h"
#include "ads/rategame.h"
#include "content/Content.h"
#include "content/GameStatics.h"
#include "field/FieldScan.h"
#include "field/LockLevelRounded.h"
#include "flow/InitScript.h"
#include "flow/LevelCounter.h"
#include "flow/ProgressBarScript.h"
#include "flow/SoundBase.h"
#include "scenery/LevelWeather.h"
#include "scenery/Pot.h"
#include "shot/PressStart.h"
#include "tests/GameWorld.h"

namespace bs::test {
namespace {

template <class T>
std::string show(const T& v) {
    std::ostringstream o;
    if constexpr (std::is_enum_v<T>)
        o << static_cast<int>(v);
    else
        o << v;
    return o.str();
}
// References, shared pointers and callbacks are read only as set or none. Two readings therefore
// agree whichever object is held, and a swap of one object for another does not show.
template <class T>
std::string show(const Ref<T>& r) {
    return r ? "set" : "none";
}
template <class T>
std::string show(const std::shared_ptr<T>& p) {
    return p ? "set" : "none";
}
template <class F>
std::string show(const std::function<F>& f) {
    return f ? "set" : "none";
}
std::string show(const Vector3& v) { return show(v.x) + "," + show(v.y) + "," + show(v.z); }
std::string show(const std::map<int, BallColor>& m) {
    std::string s;
    for (auto& [k, c] : m)
        s += show(k) + ":" + toString(c) + " ";
    return s;
}
std::string show(const std::vector<Mission>& ms) {
    std::string s;
    for (const Mission& m : ms)
        s += show(static_cast<int>(m.type)) + "x" + show(m.amount) + " ";
    return s;
}
// Only the test devices are read, which is why the odd request in the table differs from a fresh
// one by a device.
std::string show(const AdRequest& r) {
    std::string s;
    for (auto& d : r.testDevices)
        s += d + " ";
    return s;
}
std::string show(const std::array<int, LevelData::mapSize>& map) {
    // Folds the map into one number, so a failure prints a short text and not every cell. The sum
    // may wrap around, but since 31 is odd, a change in a single cell still gives a different
    // number.
    return show(std::accumulate(map.begin(), map.end(), size_t{0},
                                [](size_t h, int c) { return h * 31 + static_cast<size_t>(c); }));
}

/// The last press of the level began on a pot, off the field.
void pressOnAPot() {
    // Stops at the first pot that has a picture. The pot's place is turned into a screen point
    // because that is what the press is noted with.
    for (auto& o : Engine::get().scene().objects())
        if (auto* pot = o->getComponent<Pot>(); pot && pot->picture.get())
            return PressStart::note(Camera::main()->worldToScreenPoint(pot->picture->transform().position()));
}

/// One static: whether the reset of a level puts it back, how to leave it odd, how to read it.
struct Value {
    const char* name;
    // True: resetForLevel must bring the fresh value back. False: the value must survive
    // resetForLevel, and only resetForRun brings it back.
    bool perLevel;
    std::function<void()> dirty;  // nothing: the level played sets it
    std::function<std::string()> read;
};
// clang-format off
#define LEVEL(var, odd) Value{#var, true, [] { var = odd; }, [] { return show(var); }}
// A comma in the odd value must stand inside parentheses, or the preprocessor takes what follows
// as a further argument; braces do not protect it. Hence the extra pair around the maps for
// colorsDict.
#define RUN(var, odd) Value{#var, false, [] { var = odd; }, [] { return show(var); }}
// With no function to spoil it, such a row depends on the played level to change the value.
#define LEVEL_SET_BY_PLAY(var) Value{#var, true, nullptr, [] { return show(var); }}
#define RUN_SET_BY_PLAY(var) Value{#var, false, nullptr, [] { return show(var); }}
// clang-format on

std::vector<Value> values() {
    // A static is checked only if it has a row here, and a row needs an odd value that reads
    // differently from the fresh one.
    return {
        LEVEL_SET_BY_PLAY(creatorBall::Instance),
        LEVEL_SET_BY_PLAY(LockLevelRounded::Instance),
        LEVEL_SET_BY_PLAY(mainscript::Instance),
        LEVEL_SET_BY_PLAY(GamePlay::Instance),
        LEVEL_SET_BY_PLAY(InitScript::Instance),
        LEVEL_SET_BY_PLAY(SoundBase::Instance),
        LEVEL_SET_BY_PLAY(ProgressBarScript::Instance),
        LEVEL_SET_BY_PLAY(LevelEditorBase::THIS),
        LEVEL_SET_BY_PLAY(FieldScan::passes()),
        LEVEL(Grid::waitForAnim, true),
        LEVEL(creatorBall::buildError, "odd"),
        LEVEL(creatorBall::topLimit, 9.25f),
        LEVEL(mainscript::score, 4321),
        LEVEL(mainscript::stage, 7),
        LEVEL(mainscript::StopControl, true),
        LEVEL(mainscript::ElectricBoost, true),
        LEVEL(mainscript::lastBall, Vector3(1.5f, -2, 3)),
        LEVEL(mainscript::colorsDict, (std::map<int, BallColor>{{0, BallColor::violet}})),
        Value{"PressStart::onField", true, pressOnAPot, [] { return show(PressStart::onField()); }},

        Value{"LevelData::map", false, [] { LevelData::map[5] = 3; }, [] { return show(LevelData::map); }},
        RUN(LevelData::requestMissions, {Mission(4, MissionType::Entity)}),
        RUN(LevelData::mode, ModeGame::Animals),
        RUN(LevelData::limitAmount, 13),
        RUN(LevelData::startReadData, true),
        RUN(LevelData::colorsDict, (std::map<int, BallColor>{{0, BallColor::green}})),
        RUN(LevelData::key, 9),
        RUN(LevelData::colors, 4),
        RUN(LevelData::star1, 11),
        RUN(LevelData::star2, 22),
        RUN(LevelData::star3, 33),
        RUN(creatorBall::columns, 12),
        RUN(creatorBall::rows, 71),
        RUN(mainscript::doubleScore, 2),
        RUN(ball::fireworks, 5),
        RUN(InitScript::openLevel, 17),
        RUN(InitScript::sound, true),
        RUN(InitScript::music, true),
        RUN(InitScript::waitedPurchaseGems, 50),
        RUN(InitScript::FirstTime, true),
        RUN(InitScript::Lifes, 3),
        RUN(InitScript::CapOfLife, 5),
        RUN(InitScript::Gems, 123),
        RUN(InitScript::RestLifeTimer, 61.5f),
        RUN(InitScript::DateOfExit, "2026-12-24T08:00:00"),
        RUN(InitScript::DateOfRestLife, 1798099200LL),
        RUN(InitScript::timeForReps, "01:02"),
        RUN(InitScript::boostPurchased, true),
        RUN_SET_BY_PLAY(LevelCounter::THIS),
        RUN(LevelCounter::levelsCounted, 6),
        RUN(GamePlay::devKeys, true),
        RUN(LevelWeather::table, [](int) { return LevelWeather::Weather{}; }),
        RUN_SET_BY_PLAY(AdsEvents::THIS),
        RUN_SET_BY_PLAY(AdmobKELDO::instance),
        RUN_SET_BY_PLAY(AdmobKELDO_Interstitial::instance),
        RUN(ads_banner::j, 8),
        RUN(rategame::i, 2),
        RUN(AdPacing::exempt, true),
        RUN_SET_BY_PLAY(KELDO_GMA_Connector::bannerView),
        RUN(KELDO_GMA_Connector::interstitialShowOnLoad, true),
        RUN_SET_BY_PLAY(KELDO_GMA_Connector::interstitial),
        RUN(KELDO_GMA_Connector::i_request, AdRequest().addTestDevice("odd")),
    };
}

class GameStaticsTest : public GameWorld {};

// Whatever a level leaves behind (its objects still standing, every value odd), the reset of a
// level gives the next one the values of a fresh run, and keeps what the run keeps.
TEST_F(GameStaticsTest, EveryPerLevelValueStartsAlikeWhateverTheLevelBeforeLeft) {
    const std::vector<Value> table = values();
    // Tests that ran earlier in the same process may have left values behind, so the fresh
    // readings are taken after a reset.
    GameStatics::resetForRun();
    std::vector<std::string> fresh;
    for (const Value& v : table)
        fresh.push_back(v.read());

    Content::registerAll({});
    play(4);  // a turning field: its lock registers too
    release(cell(3, 5));
    step(120);
    std::vector<std::string> left;
    for (size_t k = 0; k < table.size(); ++k) {
        // An empty std::function throws when called, so rows set by play are skipped here.
        if (table[k].dirty)
            table[k].dirty();
        // Read right after its own row is spoiled, so spoiling a later row must not alter this
        // value, or the comparison after the level reset fails for a kept one.
        left.push_back(table[k].read());
        // Guards the checks below: a value still equal to its fresh reading would pass them even
        // if the reset did nothing.
        EXPECT_NE(left[k], fresh[k]) << table[k].name << " is not left odd: the row shows nothing";
    }

    // No frame runs between the spoiling and this reset, so the objects still standing get no
    // update in which to overwrite the odd values.
    GameStatics::resetForLevel();
    for (size_t k = 0; k < table.size(); ++k) {
        SCOPED_TRACE(table[k].name);
        // For example, mainscript::score was left at 4321 and must read as it did when fresh,
        // while LevelData::key must still read 9.
        EXPECT_EQ(table[k].read(), table[k].perLevel ? fresh[k] : left[k]);
    }
    // The run reset covers both kinds of row, so here the fresh reading is expected whatever
    // perLevel says.
    GameStatics::resetForRun();
    for (size_t k = 0; k < table.size(); ++k)
        EXPECT_EQ(table[k].read(), fresh[k]) << table[k].name;
}

}  // namespace
}  // namespace bs::test
