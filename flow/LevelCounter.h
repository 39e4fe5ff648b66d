#pragma once
/// Counts the levels played in this run (each field controller made adds one; the advert
/// pacing reads it). Its object is kept across scene loads.
#include "platform/core/Component.h"

namespace bs {

class LevelCounter : public Behaviour<LevelCounter> {
public:
    static inline Ref<LevelCounter> THIS;
    /// Never reset during a run.
    static inline int levelsCounted = 0;

    void start() override;
};

}  // namespace bs
