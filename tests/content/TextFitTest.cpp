// Every text of the game fits its box in every language the game has a catalog for, on the
// phone shapes, at a readable size; the font draws every character of every translation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProfileWorld.h"
#include "content/GameHooks.h"
#include "content/MenuPanels.h"
#include "content/NoticePanel.h"
#include "content/TargetsAbove.h"
#include "field/LevelData.h"
#include "flow/BoostShop.h"
#include "flow/ComboCounter.h"
#include "flow/Counter.h"
#include "flow/PreTutorial.h"
#include "platform/core/Screen.h"
#include "platform/core/TextResources.h"
#include "platform/render/Font.h"
#include "platform/text/Language.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs::test {
namespace {

namespace fs = std::filesystem;

/// The game's languages that have a compiled catalog (English always).
std::vector<std::string> languagesPresent() {
    std::vector<std::string> out;
    for (const Language::Info& i : Language::all())
        if (std::string(i.code) == "en" || fs::exists(fs::path(BLOOMSHOT_LOCALE_DIR) / (std::string(i.code) + ".mo")))
            out.push_back(i.code);
    return out;
}

/// A text on one line, for the messages.
std::string oneLine(std::string s) {
    for (size_t at; (at = s.find('\n')) != std::string::npos;)
        s.replace(at, 1, " / ");
    return "\"" + s + "\"";
}

std::string pathOf(const GameObject& o) {
    std::string p = o.name();
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

class TextFitTest : public ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        TextResources::setLevelFolder(BLOOMSHOT_LEVELS_DIR);
        Language::setFolder(BLOOMSHOT_LOCALE_DIR);
    }
    void TearDown() override {
        Language::set("en");
        GameHooks::get().pendingAttempt = nullptr;
        ProfileWorld::TearDown();
    }

    /// `text` in the box of `t`, at its size: it fits, no smaller than readable; in English
    /// every text the scenes make is drawn as designed (`asDesigned`).
    void expectFits(const UIText& t, const std::string& text, bool asDesigned = false) {
        const Vector2 box = UIRect::sizeOf(t.gameObject());
        const TextFit::Result r =
            TextFit::layout(text, t.fontSize, t.bold, t.outline.a > 0.002f ? t.outlineWidth : 0, box, t.shrinkToFit);
        ++checked;
        EXPECT_TRUE(r.fits && r.scale >= TextFit::kSmallest)
            << pathOf(t.gameObject()) << ": " << oneLine(text) << " needs " << r.size.x << " x " << r.size.y << " at "
            << r.scale << " of its size in a box of " << box.x << " x " << box.y;
        if (asDesigned && Language::current() == "en") {
            EXPECT_FALSE(r.changed) << pathOf(t.gameObject()) << ": " << oneLine(text) << " is not drawn as designed";
        }
    }
    /// The text at `path` from a root object, shown or not.
    UIText* textAt(const std::string& path) {
        const size_t slash = path.find('/');
        for (auto& o : Engine::get().scene().objects())
            if (!o->transform().parent() && o->name() == path.substr(0, slash))
                if (Transform* t = o->transform().find(path.substr(slash + 1)))
                    return t->gameObject().getComponent<UIText>();
        return nullptr;
    }
    /// Each of `texts` in the box at `path` (which the scene must have).
    void expectAllFit(const std::string& path, const std::vector<std::string>& texts) {
        UIText* t = textAt(path);
        ASSERT_NE(t, nullptr) << path;
        for (const std::string& s : texts)
            expectFits(*t, s);
    }
    /// Every panel and every hidden part shown, a few frames for the live labels, then every
    /// text of the scene as it stands.
    void showEverything() {
        for (auto& o : Engine::get().scene().objects())
            if (o->getComponent<Canvas>())
                for (Transform* c : o->transform().children())
                    showAll(*c);
        step(3);
        for (auto& o : Engine::get().scene().objects())
            for (UIText* t : o->getComponents<UIText>())
                if (!t->text.empty() && !t->keepSize)
                    expectFits(*t, t->text, true);
    }
    static void showAll(Transform& t) {
        // The loading cover hides the scene behind it; its picture has no text.
        if (t.gameObject().name() == "Loading")
            return;
        t.gameObject().setActive(true);
        for (Transform* c : t.children())
            showAll(*c);
    }

    void checkMenu() {
        Engine::get().loadSceneNow("menu");
        step(2);
        showEverything();
        expectAllFit("Canvas/Tutorial/Image/Label", MenuPanels::tutorialTexts());
        NoticePanel::show(Engine::get().scene(), tr("Progress will not be saved"),
                          tr("The game cannot keep your progress on this device. You can play on, but nothing you "
                             "win now will be kept."));
        NoticePanel::show(Engine::get().scene(), tr("Progress could not be saved"),
                          tr("The game could not save your progress on this device. You can play on, but what you "
                             "win now may not be kept."));
        step();
        for (GameObject* n : {Engine::get().scene().findPath("NoticeCanvas/Notice")})
            if (n)
                for (const char* part : {"Title", "Message", "OK/Label"})
                    if (auto* t = n->transform().find(part))
                        expectFits(*t->gameObject().getComponent<UIText>(),
                                   t->gameObject().getComponent<UIText>()->text);
    }

    void checkMap() {
        GameHooks::get().pendingAttempt = [] { return 7; };  // the resume panel shows
        PlayerPrefs::setInt("OpenLevel", 100);
        Engine::get().loadSceneNow("map");
        step(2);
        showEverything();
        expectAllFit("ResumeCanvas/ResumeAttempt/Image/Title", {fill(tr("Resume level %d?"), 100)});
        expectAllFit("Canvas/TopBar/GemsBox/Gems", {Language::number(99999)});
        expectAllFit("Canvas/Tutorial/Image/Label", MenuPanels::tutorialTexts());
        expectAllFit("Canvas/LockedHint/Title", {fill(tr("Level %d is locked"), 100)});
        expectAllFit("Canvas/LockedHint/Detail", {fill(tr("Finish level %d to open it"), 99)});
        expectAllFit("Canvas/MenuPlay/Title", {fill(tr("Level %d"), 100)});
        expectAllFit("Canvas/MenuPlay/Slot/Score", {tr("Not played yet"), Language::number(9999999)});
        std::vector<std::string> goals;
        ASSERT_NE(profile(), nullptr);
        for (int target : {0, 1, 2}) {
            profile()->currentTarget = static_cast<Target>(target);
            goals.push_back(Counter::GetTarget());
        }
        expectAllFit("Canvas/MenuPlay/TargetDescription", goals);
    }

    void checkGame(int level) {
        openLevel(level);
        step(2);
        showEverything();
        const std::string every = Counter::specialsNote({"empty", "light", "cloud", "black_hole", "rainbow"});
        std::vector<std::string> goals;
        for (ModeGame m : {ModeGame::Vertical, ModeGame::Rounded, ModeGame::Animals}) {
            LevelData::mode = m;
            goals.push_back(Counter::GetTarget());
            goals.push_back(Counter::GetTarget() + "\n" + every);
            goals.push_back(Counter::GetTarget() + "\n" + Counter::specialsNote({"light"}));
        }
        expectAllFit("Canvas/PreTutorial/TargetDescription", goals);
        expectAllFit("Canvas/Tutorial/Label", MenuPanels::tutorialTexts());
        expectAllFit("Canvas/PreTutorial/SpecialIntro/Text", MenuPanels::tutorialTexts());
        if (auto* shop = Engine::get().scene().findPath("Canvas/BoostShop")) {
            auto* b = shop->getComponent<BoostShop>();
            ASSERT_NE(b, nullptr);
            expectAllFit("Canvas/BoostShop/Title", b->titles);
            expectAllFit("Canvas/BoostShop/Description", b->descriptions);
        }
        expectAllFit("Canvas/GemsShop/Image/Balance/Gems", {Language::number(99999)});
        expectAllFit("Canvas/Combo/Text", {ComboCounter::textFor(99)});
        std::vector<std::string> above;
        for (int n : {1, 2, 3, 5, 11, 21, 99})
            above.push_back(TargetsAbove::text(n));
        expectAllFit("Canvas/TopBar/TargetsAbove/Badge/Count", above);
        expectAllFit("Canvas/TopBar/Scores", {Language::number(999999)});
        expectAllFit("Canvas/MenuComplete/Image/Scores", {Language::number(9999999)});
        expectAllFit("Canvas/MenuComplete/Image/Board/Slot/Score", {Language::number(9999999)});
    }

    int checked = 0;
};

// Every panel, the display and its top bar, the map's top bar and every page of "How to play",
// in every language present, on the phone shapes: no text overflows its box or is drawn
// smaller than TextFit::kSmallest of its size. In English each is drawn as designed.
TEST_F(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    if (!Font::get(true) || !Font::get(false))
        GTEST_SKIP() << "no font on this machine";
    PlayerPrefs::setInt("Lauched", 1);
    for (const char* boost : {"FiveBallsBoost", "ColorBallBoost", "FireBallBoost"})
        PlayerPrefs::setInt(boost, 99);
    for (const std::string& code : languagesPresent()) {
        ASSERT_TRUE(Language::set(code)) << code;
        for (auto [w, h] : {std::pair{540, 960}, std::pair{540, 1260}, std::pair{600, 800}}) {
            SCOPED_TRACE(code + " at " + std::to_string(w) + "x" + std::to_string(h));
            Screen::setSize(w, h);
            checkMenu();
            checkMap();
            // A hanging level, a round one and an animal one.
            for (int level : {1, 10, 15}) {
                SCOPED_TRACE("level " + std::to_string(level));
                checkGame(level);
            }
        }
    }
    EXPECT_GT(checked, 500) << "the scenes' texts were found";
}

/// The msgstrs of a PO file, unescaped.
std::vector<std::string> translations(const fs::path& po) {
    std::ifstream in(po);
    std::vector<std::string> out;
    std::string line, cur;
    bool inStr = false;
    auto unquote = [](const std::string& q) {
        std::string s;
        for (size_t i = 1; i + 1 < q.size(); ++i) {
            if (q[i] == '\\' && i + 2 < q.size()) {
                const char c = q[++i];
                s += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                s += q[i];
            }
        }
        return s;
    };
    while (std::getline(in, line)) {
        const bool cont = !line.empty() && line[0] == '"';
        if (inStr && cont) {
            cur += unquote(line);
            continue;
        }
        if (inStr)
            out.push_back(cur);
        inStr = false;
        if (line.rfind("msgstr", 0) == 0) {
            const size_t q = line.find('"');
            if (q == std::string::npos)
                continue;
            cur = unquote(line.substr(q));
            inStr = true;
        }
    }
    if (inStr)
        out.push_back(cur);
    return out;
}

// The fallback draws boxes for characters the font lacks: every character of every
// translation, the languages' own names and their digit separators are in both faces.
TEST_F(TextFitTest, TheFontDrawsEveryCharacterOfEveryLanguage) {
    std::vector<std::pair<std::string, std::string>> texts;  // where, what
    for (const Language::Info& i : Language::all()) {
        texts.emplace_back(std::string("the name of ") + i.code, i.name);
        texts.emplace_back(std::string("the digit separator of ") + i.code, i.thousands);
    }
    const fs::path po = fs::path(BLOOMSHOT_TEST_DIR).parent_path() / "po";
    for (const auto& e : fs::directory_iterator(po))
        if (e.path().extension() == ".po")
            for (const std::string& s : translations(e.path()))
                texts.emplace_back(e.path().filename().string(), s);
    for (bool bold : {false, true}) {
        Font* f = Font::get(bold);
        if (!f)
            GTEST_SKIP() << "no font on this machine";
        for (const auto& [where, text] : texts) {
            char32_t missing = 0;
            EXPECT_TRUE(f->covers(text, missing)) << where << ": U+" << std::hex << static_cast<unsigned>(missing)
                                                  << " of \"" << text << "\" is not in " << f->path();
        }
    }
}

}  // namespace
}  // namespace bs::test
