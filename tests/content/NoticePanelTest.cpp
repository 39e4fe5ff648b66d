/*
 * Shows a notice with a long message over an empty test scene, checks that its text was broken
 * into lines of at most 40 characters, then presses OK. A second press that finds no button proves
 * that the notice has gone.
 */
#include <gtest/gtest.h>

#include "content/NoticePanel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

class NoticePanelTest : public TestWorld {};

TEST_F(NoticePanelTest, ShowsOverTheSceneAndOkClosesIt) {
    NoticePanel::show(scene(), "Progress will not be saved",
                      "The game cannot write in folder /some/where/far/away (Permission denied). You can play on.");
    step();
    GameObject* message = scene().findPath("NoticeCanvas/Notice/Message");
    ASSERT_NE(message, nullptr);
    // Labels do not wrap, so the panel breaks the text into lines that fit.
    const std::string& text = message->getComponent<UIText>()->text;
    size_t start = 0;
    // The <= lets the last line be checked too: find gives npos, end becomes the text's size and
    // start moves past it, which ends the loop.
    for (size_t end = text.find('\n'); start <= text.size(); end = text.find('\n', start)) {
        if (end == std::string::npos)
            end = text.size();
        EXPECT_LE(end - start, 40u) << text;
        start = end + 1;
    }
    EXPECT_NE(text.find('\n'), std::string::npos);

    ASSERT_TRUE(UIButton::clickPath("Notice/OK"));
    step();
    EXPECT_FALSE(UIButton::clickPath("Notice/OK")) << "closed";
}

}  // namespace
}  // namespace bs::test
