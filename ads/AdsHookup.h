#pragma once
/// Hands the adverts' answers down to the flow's hooks (`FlowHooks`): the advert schedule, the
/// rewarded videos and the settings object.
/// Called when the program starts (`Content::registerAll`) and by the test harnesses, before a
/// scene is built; calling it again changes nothing.
namespace bs {

class AdsHookup {
public:
    static void install();
};

}  // namespace bs
