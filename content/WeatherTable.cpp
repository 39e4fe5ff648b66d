#include "content/WeatherTable.h"

namespace bs {

namespace {
using Rain = RainController::intensity;
using Snow = SnowController::intensity;
}  // namespace

const std::vector<WeatherTable::Row>& WeatherTable::rows() {
    // Rain grows heavier through the campaign and storms on the hills; the grounds of levels
    // 80-99 and 180-199 never have rain. Snow falls over the snowy ground, harder towards its end.
    static const std::vector<Row> table = {
        {0, 19, Rain::Light, std::nullopt},        {20, 39, Rain::Moderate, std::nullopt},
        {40, 59, Rain::VeryLight, std::nullopt},   {60, 69, Rain::VeryLight, Snow::Light},
        {70, 74, Rain::VeryLight, Snow::Moderate}, {75, 79, Rain::VeryLight, Snow::Heavy},
        {80, 99, Rain::Moderate, std::nullopt},    {100, 119, Rain::Heavy, std::nullopt},
        {120, 139, Rain::Moderate, std::nullopt},  {140, 149, Rain::Heavy, std::nullopt},
        {150, 159, Rain::VeryHeavy, std::nullopt}, {160, 169, Rain::VeryHeavy, std::nullopt},
        {170, 179, Rain::Stormy, std::nullopt},    {180, 199, Rain::Moderate, std::nullopt},
    };
    return table;
}

LevelWeather::Weather WeatherTable::forLevel(int level) {
    const int m = ((level % 200) + 200) % 200;
    for (const Row& r : rows())
        if (m >= r.from && m <= r.to)
            return {r.rain, r.snow};
    return {};
}

}  // namespace bs
