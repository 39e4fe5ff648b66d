#pragma once
/// Hands the flow's answers down to the hooks of the field and the shot (`PlayState`,
/// `SoundSink`, `ShotHooks`): the game state, the sound bank, the profile and the score bar.
/// Called when the program starts (`Content::registerAll`) and by the test harnesses, before a
/// scene is built; calling it again changes nothing.
namespace bs {

class FlowHookup {
public:
    static void install();
};

}  // namespace bs
