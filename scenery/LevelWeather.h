#pragma once
/// Applies the weather of the level being played when its scene starts, after the weather
/// controllers have started: the rain's intensity (where the rain object stayed) and whether,
/// and how hard, it snows. Which level gets which weather is content, handed down as `table`.
#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "scenery/RainController.h"
#include "scenery/SnowController.h"

namespace bs {

class LevelWeather : public Behaviour<LevelWeather> {
public:
    struct Weather {
        RainController::intensity rain = RainController::intensity::Custom;
        /// No snow when empty.
        std::optional<SnowController::intensity> snow;
    };
    /// The weather of a level number; set by the content at start. Without it nothing changes.
    static inline std::function<Weather(int level)> table;

    /// The rain and snow objects of the scene (either may be gone by then).
    Ref<GameObject> rain, snow;

    /// After the controllers, so the change is applied by their next frame.
    int executionOrder() const override { return 100; }
    void start() override;
};

}  // namespace bs
