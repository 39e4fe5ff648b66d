#pragma once
/// The level builder on "Creator": reads the level file, lays out the 71 x 11 cells and the
/// level's balls, links them, scrolls the field to its start height (or makes it a wheel in
/// the round mode), and serves balls, rows, bugs and scrolls to the rest of the game.
#include <string>
#include <vector>

#include "field/GameTypes.h"
#include "field/LevelHeader.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bs {

class creatorBall : public Behaviour<creatorBall> {
public:
    static inline Ref<creatorBall> Instance;

    GameObject* ball_hd = nullptr;
    GameObject* ball_ld = nullptr;
    GameObject* bug_hd = nullptr;
    GameObject* bug_ld = nullptr;
    /// The cell template.
    GameObject* thePrefab = nullptr;
    GameObject* ball = nullptr;
    GameObject* bug = nullptr;
    static inline int columns = 11;
    static inline int rows = 70;
    int lastRow = 0;
    float offsetStep = 0.33f;
    Ref<GameObject> Meshes;
    std::vector<Ref<GameObject>> squares;
    int maxCols = 0, maxRows = 0;
    LIMIT limitType = LIMIT::MOVES;

    /// Set when the level could not be read or built (shown to the player, carried by the dump).
    static inline std::string buildError;
    /// Where "TopBorder" stands when the field's top row sits right under the display's top
    /// bar (5.5 on the reference screen; higher on taller screens, set by the display). The
    /// start scroll never leaves a field's top more than a row below it, and the scroll after
    /// pops brings a field down no further than it.
    static inline float topLimit = 5.5f;
    static constexpr float kRowHeight = 0.58f;
    /// Name of the star drawn over each target ball of a hanging level.
    static constexpr const char* kTargetMark = "TargetMark";
    /// Put the target star over ball `b`.
    static void markTarget(GameObject& b);

    int executionOrder() const override { return -50; }
    void start() override;

    void LoadLevel();
    bool LoadDataFromLocal(int currentLevel);
    void ProcessGameDataFromString(const std::string& mapText, const std::string& source);
    void createMesh();
    void LoadMap(const int* pMap);
    GameObject* GetSquare(int row, int col) const;
    GameObject* createBall(Vector3 vec, BallColor color, bool newball, int row);
    void createRow(int j);
    Routine getBallsForMesh();
    Routine MoveUpDownCor(bool inGameCheck);
    void MoveLevelDown();
    void AddMesh();
    void CreateBug(Vector3 pos, int value);
    void ShowBugs();
    GameObject* CreateEmptyBall(Vector3 vec);
    void EnableGridColliders();
    void OffGridColliders();

    /// Where cell (row, col) sits below "-Meshes" (local position).
    Vector3 cellLocalPosition(int row, int col) const;

private:
    void fail(const std::string& message);
    void setGridColliders(bool on);
    /// A copy of the cell template at cell (row, col) below "-Meshes".
    GameObject* makeCell(GameObject& meshes, int row, int col, int number);
    Ref<GameObject> m_cellHolder;  ///< "-Meshes", whose cell layer the shots switch
    /// Counts the scrolls started; a scroll that sees a newer one ends where it stands.
    unsigned m_scroll = 0;
};

}  // namespace bs
