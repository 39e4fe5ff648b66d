#pragma once
/// The game's settings object "LevelEditorBase", one per scene: values an editor sets (reward
/// amounts, the price of a continue, the store and privacy links). Spawned from its template
/// "LevelEditorBase" where a scene has none.
#include <string>

#include "platform/core/Component.h"

namespace bs {

class LevelEditorBase : public Behaviour<LevelEditorBase> {
public:
    static inline Ref<LevelEditorBase> THIS;

    /// Gems a rewarded advert grants.
    int rewardedGems = 5;
    /// Gems a continue after running out of moves costs.
    int goOnPrice = 5;
    /// The store's rating page, the game's store page and the privacy policy.
    std::string rateURL, storeURL, privacyURL;

    void awake() override;
    /// The scene's settings object: the live one, else a copy of the template "LevelEditorBase"
    /// made now; nullptr when there is no template either.
    static LevelEditorBase* get();
};

}  // namespace bs
