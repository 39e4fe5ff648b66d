#pragma once
/// The "game" scene: everything an editor would hold for one level (objects, names, tags,
/// layers, positions, the values set on components) and the templates it uses.
#include "platform/core/Scene.h"

namespace bs {

class mainscript;

class GameScene {
public:
    /// Where the field, the catapult and the walls sit (world units; the camera shows
    /// about 8 x 14.2 around the origin).
    /// The builder lays cells out below "-Meshes" from the builder's own position; "-Meshes"
    /// sits low so that cell row 11 (the round levels' centre, file row 5) is its pivot while
    /// the top row starts at y = 5.2, just under the heads-up bar.
    static constexpr float kCreatorX = -3.515f, kCreatorY = 6.38f;
    static constexpr float kMeshesY = -1.18f;
    static constexpr float kTopBorderY = 5.5f;
    static constexpr float kWallX = 4.12f;
    static constexpr float kCatapultX = 0.0f, kCatapultY = -5.2f;

    static void build(Scene& s);
    /// Templates by resource path ("Prefabs/TargetStar", "Particles/BubbleExplosion", …).
    static void defineTemplates();
    /// Physics layers and which of them meet.
    static void setupLayers();
    /// The hooks the program uses to drive and dump the game.
    static void installHooks();

private:
    /// What the steps of `build` make that the field controller is handed at the end.
    struct Parts {
        GameObject* camera = nullptr;
        GameObject* balls = nullptr;
        GameObject* top = nullptr;
        GameObject* boxCatapult = nullptr;
        GameObject* boxSecond = nullptr;
        GameObject* boxFirst = nullptr;
        GameObject* fire = nullptr;
        GameObject* liana = nullptr;
        GameObject* canvas = nullptr;
    };
    // The steps of `build`, in the order it takes them (the order objects are made in).
    static GameObject* buildCamera(Scene& s);
    static void buildScenery(Scene& s);
    static void buildField(Scene& s, Parts& p);
    static void buildCreator(Scene& s);
    static void buildWalls(Scene& s);
    static void buildBorders(Scene& s);
    static void buildBugSlots(Scene& s);
    static void buildCatapult(Scene& s, Parts& p);
    static void buildChangeButton(Scene& s);
    static void buildAim(Scene& s);
    static GameObject* buildFireEffect(Scene& s);
    static GameObject* buildInterface(Scene& s);
    static void buildErrorPanel(Scene& s, GameObject* canvas);
    static mainscript* addFieldController(const Parts& p);
    /// Hands the field controller the display's stars, "Perfect" banner and arrows.
    static void handDisplayParts(mainscript& m, GameObject& canvas);
};

}  // namespace bs
