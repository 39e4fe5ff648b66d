#pragma once
/// One mission of a level: its kind and the amount asked (or, in the progress list, reached).
#include "field/GameTypes.h"

namespace bs {

struct Mission {
    Mission(int pAmount, MissionType missionType);

    MissionType type;
    int amount;

    bool operator==(const Mission&) const = default;
};

}  // namespace bs
