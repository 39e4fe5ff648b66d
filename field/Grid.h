#pragma once
/// A cell: a fixed point where a ball can sit. Field cells are laid out by the level
/// builder; the three box cells of the catapult run the catapult cycle every frame.
#include <vector>

#include "field/FieldScan.h"
#include "platform/core/Component.h"

namespace bs {

class Grid : public Behaviour<Grid> {
public:
    Ref<GameObject> busy;
    float offset = 0;
    Ref<GameObject> boxFirst, boxSecond;
    /// True while the two waiting balls are being swapped: the box cells' cycle pauses.
    static inline bool waitForAnim = false;
    /// What the cell re-scan last found on this cell, and when and where it looked.
    std::vector<Ref<GameObject>> scanHits;
    FieldScan::Mark scanMark;

    GameObject* Busy() const { return busy.get(); }
    /// Gives a ball its drawing order and its cell; none clears the cell.
    void Busy(GameObject* value);

    void start() override;
    void update() override;
    void onCollisionStay2D(const Collision2D& c) override;
    void remapRefs(RefRemapper& r) override;

    void BounceFrom(GameObject* box);
    void setColorTag(GameObject* ballObj);
    void destroy();

    /// Drawing order of a ball in a cell at world height y.
    static int sortingOrderFor(float y);

private:
    void capture(GameObject& other);
    void catapultCycle();
    enum class Kind { Field, Catapult, Second, First } m_kind = Kind::Field;
};

}  // namespace bs
