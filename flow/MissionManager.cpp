/*
 * Keeps a running amount per mission type, which InitScore zeroes, AddScore raises and IsWin
 * compares with the level's requests.
 */
#include "flow/MissionManager.h"

#include "field/LevelData.h"

namespace bs {

MissionManager::MissionManager() { Instance = this; }

MissionManager::~MissionManager() {
    // An older manager destroyed after a newer one was made must not clear the newer one's
    // registration.
    if (Instance == this) Instance = nullptr;
}

void MissionManager::InitScore(const std::vector<Mission>& missions) {
    missionScores.clear();
    for (const Mission& m : missions) missionScores.emplace_back(0, m.type);
}

void MissionManager::AddScore(int amount, MissionType missionType) {
    if (Mission* m = GetMission(missionType)) m->amount += amount;
}

Mission* MissionManager::GetMission(MissionType missionType) {
    for (Mission& m : missionScores)
        if (m.type == missionType) return &m;
    return nullptr;
}

bool MissionManager::IsWin() {
    // Requests of one type are not summed: 5 and 8 are both met at 8.
    for (const Mission& asked : LevelData::requestMissions) {
        const Mission* reached = GetMission(asked.type);
        if ((reached ? reached->amount : 0) < asked.amount) return false;
    }
    return true;
}

}  // namespace bs
