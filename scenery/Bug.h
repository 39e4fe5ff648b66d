#pragma once
/// A bug that comes after a combo: it hops to a free place of "Spiders" and sits there,
/// solid, until a shot that pops nothing sends it away. A ball that bumps into it pays
/// `score` × the ball's bug count (at most 2) × (colour + 1); a colour-2 bug also turns to
/// colour 1 and drops a ball of a random colour.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bs {

class Bug : public Behaviour<Bug> {
public:
    Ref<GameObject> spiders;
    /// Sprite per colour.
    std::array<std::string, 3> textures{"bug_0", "bug_1", "bug_2"};
    int color = 0;
    int score = 25;

    /// Picks its colour from the combo count and hops to a free place.
    void awake() override;
    void onCollisionEnter2D(const Collision2D& c) override;
    void remapRefs(RefRemapper& r) override;

    void ChangeColor(int i);
    /// Hops to a free place; with none free the bug goes away at once.
    void SelectPlace();
    /// The hop: up 3 units and down onto `place`, in about 2 s; solid on landing.
    Routine MoveToPlace(Ref<GameObject> place);
    /// Leaves its place and flies up and off.
    void MoveOut();
    Routine MoveOutCor();
    /// Counts one bug sound for 0.3 s (on the field controller, so the count outlives the bug).
    void SoundsCounter();
    /// The bump away from a ball at `dir` and back, squashed on the way.
    Routine StartAnim(Vector3 dir);
    /// Colour a new bug takes at combo count `c`: 2 on multiples of 5, else 1 on multiples of 3.
    static int colorForCombo(int c);

private:
    bool m_leaving = false;
};

}  // namespace bs
