#pragma once
/// Hands the scenery's answers down to the hooks of the field, the shot and the flow
/// (`FieldHooks`, `ShotHooks`, `FlowHooks`): the bugs, the pots, the butterflies, the pop-ups,
/// the camera and the friend chooser.
/// Called when the program starts (`Content::registerAll`) and by the test harnesses, before a
/// scene is built; calling it again changes nothing.
namespace bs {

class SceneryHookup {
public:
    static void install();
};

}  // namespace bs
