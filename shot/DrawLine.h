#pragma once
/// The aiming guide: while the pointer is held, dots march along the path the shot will
/// really take (through up to two wall bounces) and a ghost ball shows the cell it will snap
/// into. The path is the trial flight of `ShotPath`, redone every frame of the aim, so it
/// follows the field as it changes.
#include <vector>

#include "platform/core/Component.h"
#include "shot/ShotPath.h"

namespace bs {

class LineRenderer;

class DrawLine : public Behaviour<DrawLine> {
public:
    /// Distance between two dots, and how fast they march along the path (world units).
    static constexpr float kSpacing = 0.42f;
    static constexpr float kMarch = 1.2f;
    static constexpr int kDots = 90;
    /// Nobody watches the run (the validation tool's games): the guide is neither traced nor
    /// shown. Nothing in play reads it.
    static inline bool unwatched = false;

    LineRenderer* line = nullptr;
    bool draw = false;
    Color col = Color::clear();
    GameObject* pointer = nullptr;  ///< template of one dot
    std::vector<Ref<GameObject>> pointers;
    /// The ghost ball in the landing cell (a child made at start).
    Ref<GameObject> ghost;
    Vector3 lastMousePos;

    void awake() override;
    void update() override;
    void remapRefs(RefRemapper& r) override;

    void GeneratePoints();
    /// Colour the dots after the catapult's ball and place them and the ghost on the path.
    void GeneratePositionsPoints();
    void HidePoints();
    /// Aim toward world point m: the path of this frame.
    void aimAt(Vector2 m);
    /// The guide is on screen (the pointer is held on the field, a ball waits to be shot and
    /// a release there would launch it).
    bool showing() const { return m_showing; }
    const ShotPath::Result& path() const { return m_path; }
    /// Number of dots shown.
    int shownDots() const;

private:
    ShotPath::Result m_path;
    bool m_showing = false;
    float m_phase = 0;
    /// Some dot or the ghost may be shown: hiding them again is skipped until one is.
    bool m_dotsOut = true;
};

}  // namespace bs
