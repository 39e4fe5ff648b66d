#pragma once
/// Hands the shot's answers down to the field's hooks (`FieldHooks`): the balls, the catapult's
/// cells and the field controller.
/// Called when the program starts (`Content::registerAll`) and by the test harnesses, before a
/// scene is built; calling it again changes nothing.
namespace bs {

class ShotHookup {
public:
    static void install();
};

}  // namespace bs
