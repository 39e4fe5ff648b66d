#pragma once
/// The field controller on the main camera: owns the turn. It hands each snapped shot to
/// the group search, spends the move, starts the removal of cut-off balls, tests for a win
/// and for running out of moves, keeps the colours on the field, the score, combo and stars.
#include <array>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "field/FieldScan.h"
#include "field/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "shot/ball.h"

namespace bs {

class creatorBall;
class UIText;

class mainscript : public Behaviour<mainscript> {
public:
    static inline Ref<mainscript> Instance;

    int currentLevel = 1;
    int bounceCounter = 0;
    Ref<GameObject> checkBall;
    Ref<GameObject> newBall;
    int revertButterFly = 1;
    static inline int score = 0;
    static inline int stage = 1;
    static constexpr int STAGE_1 = 0, STAGE_2 = 300, STAGE_3 = 750, STAGE_4 = 1400, STAGE_5 = 2850, STAGE_6 = 4100,
                         STAGE_7 = 5500, STAGE_8 = 6900, STAGE_9 = 8500;
    int arraycounter = 0;
    BallList controlArray;
    /// Mirror of controlArray for quick membership tests.
    std::unordered_set<const GameObject*> controlSet;
    bool destringAloneBall = false;
    bool dropingDown = false;
    float dropDownTime = 0;
    bool isPaused = false;
    bool noSound = false;
    bool gameOver = false;
    bool arcadeMode = false;
    float bottomBorder = -6.5f, topBorder = 5.6f, leftBorder = -3.6f, rightBorder = 3.6f, gameOverBorder = -2.2f;
    float ArcadedropDownTime = 0;
    Ref<GameObject> boxCatapult, boxSecond, boxFirst;
    GameObject* BonusLiana = nullptr;
    GameObject* BonusScore = nullptr;
    static inline bool StopControl = false;
    creatorBall* creatorBall_ = nullptr;
    Ref<GameObject> TopBorder;
    Ref<GameObject> Balls;
    AnimTable animTable;
    static inline Vector3 lastBall;
    Ref<GameObject> FireEffect;
    static inline int doubleScore = 1;
    int TotalTargets = 0;
    int countOfPreparedToDestroy = 0;
    int bugSounds = 0, potSounds = 0;
    static inline std::map<int, BallColor> colorsDict;
    int _ComboCount = 0;
    GameObject* popupScore = nullptr;
    int TargetCounter = 0;
    std::array<Ref<GameObject>, 3> starsObject;
    int stars = 0;
    Ref<GameObject> perfect;
    Ref<GameObject> arrows;
    Ref<GameObject> newBall2;
    Ref<GameObject> ElectricLiana;
    static inline bool ElectricBoost = false;
    /// Removal steps running now, and centre-ball checks pending: while either is above 0 the
    /// last turn is still resolving and running out of moves does not end the game.
    int turnsResolving = 0;
    int centreChecksPending = 0;
    /// The scene starts the butterfly and bonus timers when it starts (an editor value).
    bool spawnTimers = false;
    /// One entry per award of this level, in order: what earned it ("pop", "pot", "bug",
    /// "bonus") and the points.
    struct ScoreEvent {
        std::string what;
        int points = 0;
    };
    std::vector<ScoreEvent> scored;
    /// The neighbour lists and cells, kept from one shot to the next.
    FieldScan fieldScan;

    // Properties.
    static int Score() { return score; }
    static void Score(int v) { score = v; }
    int ComboCount() const { return _ComboCount; }
    void ComboCount(int v);
    int TargetCounter1() const { return TargetCounter; }
    void TargetCounter1(int v) { TargetCounter = v; }

    int executionOrder() const override { return -90; }
    void awake() override;
    void start() override;
    void update() override;
    void remapRefs(RefRemapper& r) override;

    // Turn cycle.
    GameObject* createFirstBall(Vector3 vector3);
    void GetColorsInGame();
    void SetColorsForNewBall();
    Routine CheckColors();
    /// Seconds of play without a shot before the hint arrows show.
    static constexpr double kHintIdle = 10.0;
    /// The hint arrows: shown once the player has gone kHintIdle s of play without a shot,
    /// hidden at the next shot or when play stops.
    Routine ShowArrows();
    void dropDown();
    void dropUp();
    void OnMoveFinished() { dropingDown = false; }
    void CheckFreeChicken();
    Routine CheckFreeChickenCor();
    void CheckBallsBorderCross();
    Routine startBonusLiana();
    Routine startBonusScore();
    Routine startButterfly();
    void explode(GameObject*) {}

    // Scoring.
    /// Adds `value` to the score, shows it at `pos` and records it under `what`.
    void PopupScore(int value, Vector3 pos, const char* what = "pop");
    /// How loud a pop's pop-up is, 0 to 3: by the group's size (read from its points) and
    /// the combo.
    int popupTier(int value) const;
    /// Size and colours of a pop's pop-up label by its tier.
    void stylePopup(UIText& label, int value) const;
    void DestroyBugs();
    void updateStars();

    // Removal of cut-off balls.
    Routine destroyAloneBall();
    void connectNearBallsGlobal();
    /// The physics group root the field's balls move with ("-Meshes"), if any.
    Transform* fieldRoot() const;
    Routine getBallsForMesh();
    static bool findInArray(const BallList& b, const GameObject* destObj);
    void destroy(GameObject* obj);
    void destroy(const BallList& b);
    /// Balls dropped in one removal step from which the drop shakes the picture and bursts.
    static constexpr int kBigDrop = 10;
    /// The show of a drop of `balls` centred at `at`: a short shake, a wide burst, a bell.
    void bigDrop(Vector3 at, int balls);
    void destroyAllballs();

    // Specials.
    void ChangeBoost();
    void SwitchLianaBoost();

    /// Animals mode: every animal placed has been rescued, in play.
    bool animalsRescued(GameState st) const;
    /// The ball in the catapult cell, if any.
    GameObject* catapultBall() const;
    /// A ball waits in the catapult and may be launched now.
    bool canLaunch() const;
    /// Moves the shots already fired have yet to spend: one in flight, one attached whose
    /// move this frame has not taken yet.
    int shotsUnspent() const;
    /// Moves left for new shots: a shot launches only while this is above 0.
    float movesForShots() const;
    /// Why a release now would launch nothing (empty when it would launch).
    std::string launchRefusal() const;
    /// The launch rule: why `shot`, a ball waiting to go, cannot be launched now (empty when
    /// it can).
    std::string launchRefusal(const ball* shot) const;
    /// A turn is still under way: a shot flies, waits for its hand-off, or its pops, falls and
    /// centre-ball check are not over.
    bool turnResolving() const;
};

}  // namespace bs
