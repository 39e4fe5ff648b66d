// Which language the game starts in, and the switch in Settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileWorld.h"
#include "flow/LanguageChoice.h"
#include "platform/text/Language.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace bs::test {
namespace {

class LanguageChoiceTest : public ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        Language::setFolder(BLOOMSHOT_TEST_LOCALE_DIR);  // holds ru.mo
    }
    void TearDown() override {
        Language::set("en");
        ProfileWorld::TearDown();
    }
    std::string label(const std::string& path) {
        GameObject* o = Engine::get().scene().findPath(path);
        UIText* t = o ? o->getComponent<UIText>() : nullptr;
        return t ? t->text : "(none)";
    }
};

// The command line wins over the store, the store over the system; a stored code the game
// does not have is passed over.
TEST_F(LanguageChoiceTest, StartsInTheCommandLinesThenTheStoredThenTheSystemsLanguage) {
    struct Case {
        const char* commandLine;
        const char* stored;  // nullptr: none
        std::vector<std::string> system;
        const char* expected;
    };
    const Case cases[] = {
        {"", nullptr, {}, "en"},
        {"", nullptr, {"de_AT", "en_US"}, "de"},
        {"", nullptr, {"ja", "pt-BR"}, "pt_BR"},
        {"", "fr", {"de"}, "fr"},
        {"", "xx", {"ru"}, "ru"},
        {"", "", {"tr"}, "tr"},
        {"it", "fr", {"de"}, "it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.commandLine) + " / " + (c.stored ? c.stored : "-"));
        PlayerPrefs::deleteAll();
        if (c.stored)
            PlayerPrefs::setString("Language", c.stored);
        EXPECT_EQ(LanguageChoice::atStart(c.commandLine, c.system), c.expected);
    }
    PlayerPrefs::deleteAll();
    EXPECT_FALSE(LanguageChoice::choose("xx"));
    EXPECT_EQ(PlayerPrefs::getString("Language", "none"), "none") << "a code the game lacks changes nothing";
}

// Choosing a language in Settings stores it and builds the title screen again in it, with the
// settings open, without a restart.
TEST_F(LanguageChoiceTest, TheSettingsSwitchAppliesAtOnceAndIsStored) {
    Engine::get().loadSceneNow("menu");
    step(2);
    EXPECT_EQ(label("Canvas/PlayMain/Label"), "Play");
    ASSERT_TRUE(UIButton::clickPath("SettingsButton"));
    step(30);
    EXPECT_EQ(label("Canvas/Settings/Image/Language/Label"), "English");
    ASSERT_TRUE(UIButton::clickPath("Settings/Image/Language"));
    step(30);
    EXPECT_EQ(label("Canvas/Languages/Image/Language_ru/Label"), "Русский");
    ASSERT_TRUE(UIButton::clickPath("Languages/Image/Language_ru"));
    step(3);
    EXPECT_EQ(Language::current(), "ru");
    EXPECT_EQ(onDisk()["Language"], "ru");
    EXPECT_EQ(label("Canvas/PlayMain/Label"), "Играть");
    EXPECT_EQ(label("Canvas/Settings/Image/Language/Label"), "Русский") << "the settings are open again";
}

}  // namespace
}  // namespace bs::test
