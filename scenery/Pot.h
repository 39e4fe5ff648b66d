#pragma once
/// A pot at the bottom of the game scene. A falling ball that touches it is swallowed once and
/// pays `score` × the pot multiplier, with a splash and a pop-up above the pot; the label shows
/// what a ball is worth now. While the cover `lid` is shown the pot is closed: balls pass it.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "scenery/PotListing.h"

namespace bs {

class UIText;

class Pot : public Behaviour<Pot>, private PotListing {
public:
    int score = 10;
    GameObject* splashPrefab = nullptr;
    Ref<UIText> label;
    /// The cover over the pots; the pot catches only while it is hidden or absent.
    Ref<GameObject> lid;
    /// The pot's picture, squashed a little when a ball lands or the cover comes off.
    Ref<GameObject> picture;

    void update() override;
    void onCollisionEnter2D(const Collision2D& c) override;
    void remapRefs(RefRemapper& r) override;

    /// Sound (within the limit), splash above the pot and the points. `pos` is the contact
    /// point; the splash does not follow it.
    void PlaySplash(Vector3 pos);
    /// Counts one pot sound for 0.2 s.
    Routine SoundsCounter();
    /// Open: no cover shown.
    bool open() const;
    /// Points a caught ball pays now.
    int worth() const;
    /// Every live pot, in no set order.
    template <class F>
    static void forEach(F&& f) {
        for (PotListing* l : PotListing::all())
            f(*static_cast<Pot*>(l));
    }

private:
    int m_shown = -1;
    int m_wasOpen = -1;  ///< -1 until the first frame
    float m_bounce = 0;
};

}  // namespace bs
