/*
 * Shows a question panel in the current scene and turns the player's choice into a single call of
 * the purchase's callback. The callback is kept in a component on the panel, and the two buttons,
 * cancelAsking(), a newer purchase and the panel's destruction all end there; whichever comes
 * first takes the callback out, so the rest find nothing to call. The open question is not
 * remembered elsewhere: it is looked up in the scene by canvas and panel name.
 */
#include "platform/shop/TestPurchase.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {

// The panel's canvas and the panel, made here and found again for the next purchase.
constexpr const char* kCanvasName = "TestPurchaseCanvas";
constexpr const char* kPanelName = "Test purchase";

/// Holds the answer of one purchase; an unanswered one is cancelled when the panel goes.
class TestPurchaseAnswer : public Behaviour<TestPurchaseAnswer> {
public:
    Purchases::Done done;
    std::string product;
    void answer(bool bought) {
        Purchases::Done d = std::move(done);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
        // later tests of `done`.
        done = nullptr;
        if (!d)
            return;
        Log::info(std::string("Test purchase: ") + product + (bought ? " bought" : " cancelled"));
        // Destroys from the topmost parent, so the dimming layer goes together with the panel.
        if (GameObject* root = rootObject())
            Scene::current().destroy(root);
        // Runs last and from a local, so it needs nothing from this component once the destroy has
        // been asked for.
        d(bought);
    }
    // Reached with `done` still set only when nobody answered, for example when the scene goes
    // away; the buyer's code then still hears false.
    void onDestroy() override {
        if (done) {
            Purchases::Done d = std::move(done);
            done = nullptr;
            d(false);
        }
    }

private:
    GameObject* rootObject() {
        Transform* t = &transform();
        while (t->parent())
            t = t->parent();
        return &t->gameObject();
    }
};

constexpr Color kInk = UIBuilder::kInk;

/// The answer of the panel now showing, or nullptr.
TestPurchaseAnswer* shownAnswer(Scene& s) {
    GameObject* canvas = s.find(kCanvasName);
    Transform* p = canvas ? canvas->transform().find(kPanelName) : nullptr;
    return p ? p->gameObject().getComponent<TestPurchaseAnswer>() : nullptr;
}

}  // namespace

bool TestPurchase::cancelAsking() {
    Scene* s = Scene::currentOrNull();
    TestPurchaseAnswer* a = s ? shownAnswer(*s) : nullptr;
    // A panel that was just answered may still be found, because removal can wait for the end of
    // the frame; its empty callback tells that no question is open.
    if (!a || !a->done)
        return false;
    a->answer(false);
    return true;
}

void TestPurchase::buy(const Product& product, Done done) {
    Scene* sp = Scene::currentOrNull();
    // With nowhere to show the panel the purchase ends as cancelled at once, so the caller is not
    // left waiting.
    if (!sp) {
        if (done)
            done(false);
        return;
    }
    Scene& s = *sp;
    // One purchase at a time: a panel still showing is answered "cancelled" first.
    if (TestPurchaseAnswer* a = shownAnswer(s))
        a->answer(false);

    s.beginBuild();
    GameObject* canvas = s.create(kCanvasName);
    canvas->addComponent<Canvas>()->sortingOrder = 90;
    // Dims the game and takes every press, so nothing below reacts while the player decides.
    GameObject* dim = UIBuilder::node(s, "Dim", canvas, {0, 0}, {4000, 4000});
    dim->addComponent<UIImage>()->color = Color(0, 0, 0, 0.55f);

    GameObject* panel = UIBuilder::node(s, kPanelName, canvas, {0, 0}, {460, 340});
    auto* back = panel->addComponent<UIImage>();
    back->sprite = m_look.panelSprite;
    back->border = m_look.panelBorder;
    if (m_look.panelSprite.empty())
        back->color = Color::hex(0xFFF3D6);
    auto* answer = panel->addComponent<TestPurchaseAnswer>();
    answer->done = std::move(done);
    answer->product = product.id;
    UIBuilder::text(s, "Title", panel, {0, 110}, {400, 50}, tr("Test purchase"), 36, kInk);
    UIBuilder::text(s, "Product", panel, {0, 40}, {400, 44}, product.title, 30, Color::hex(0x2E7F22));
    UIBuilder::text(s, "Note", panel, {0, -10}, {400, 36}, tr("No money is charged on this computer."), 18, kInk);

    Ref<TestPurchaseAnswer> ref = panel->getRef<TestPurchaseAnswer>();
    auto button = [&](const std::string& name, float x, const std::string& caption, bool bought) {
        GameObject* b = UIBuilder::node(s, name, panel, {x, -100}, {180, 72});
        auto* img = b->addComponent<UIImage>();
        img->sprite = m_look.buttonSprite;
        if (m_look.buttonSprite.empty())
            img->color = bought ? Color::hex(0x4CAF50) : Color::hex(0xB0B0B0);
        // Captures by value, since the press comes long after buy() has returned. The Ref is
        // checked at the press, as the answer component may be gone by then.
        b->addComponent<UIButton>()->onClick = [ref, bought] {
            if (TestPurchaseAnswer* a = ref.get())
                a->answer(bought);
        };
        UIBuilder::outlined(UIBuilder::text(s, "Label", b, {0, 3}, {170, 56}, caption, 30, Color::white()),
                            Color::hex(0x2E5F22), 2.5f);
    };
    button("Buy", -100, tr("Buy"), true);
    button("Cancel", 100, tr("Cancel"), false);
    s.endBuild();
}

}  // namespace bs
