/*
 * Stores a mission's kind and amount as given, without checks.
 */
#include "field/Mission.h"

namespace bs {

Mission::Mission(int pAmount, MissionType missionType) : type(missionType), amount(pAmount) {}

}  // namespace bs
