#pragma once
/// Progress per mission type, and whether it meets every mission the level asks for.
#include <vector>

#include "field/Mission.h"

namespace bs {

class MissionManager {
public:
    /// The last one constructed that still exists, or nullptr.
    static inline MissionManager* Instance = nullptr;

    std::vector<Mission> missionScores;

    MissionManager();
    ~MissionManager();
    MissionManager(const MissionManager&) = delete;
    MissionManager& operator=(const MissionManager&) = delete;

    /// One entry at 0 per mission of `missions`, in order.
    void InitScore(const std::vector<Mission>& missions);
    /// Adds to the first entry of that type; nothing when there is none.
    void AddScore(int amount, MissionType missionType);
    /// The first entry of that type, or nullptr.
    Mission* GetMission(MissionType missionType);
    /// Every mission of LevelData::requestMissions reached (true when none is asked). A type
    /// without a progress entry counts as 0 reached.
    bool IsWin();
};

}  // namespace bs
