#pragma once
/// What the level text gives the builder itself rather than the level description: the
/// "SIZE " values and the limit kind.
#include "field/GameTypes.h"

namespace bs {

struct LevelHeader {
    int maxCols = 0;
    int maxRows = 0;
    LIMIT limitType = LIMIT::MOVES;
    bool hasLimit = false;  ///< the text has a "LIMIT " line
    bool hasStars = false;  ///< the text has a "STARS " line
};

}  // namespace bs
