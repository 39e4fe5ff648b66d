#pragma once
/// The weather of every level, in one table: how hard it rains where the rain falls (the sky
/// roll decides whether it rains at all) and where it snows. Like the grounds, the table
/// repeats every 200 levels; the snowy ground's stretch (levels 60 to 79) is the winter.
#include <optional>
#include <vector>

#include "scenery/LevelWeather.h"

namespace bs {

class WeatherTable {
public:
    struct Row {
        int from, to;  ///< levels within each 200, inclusive
        RainController::intensity rain;
        std::optional<SnowController::intensity> snow;
    };
    static const std::vector<Row>& rows();
    /// The row of a level number.
    static LevelWeather::Weather forLevel(int level);
};

}  // namespace bs
