#pragma once
/// The component of every ball: the field's balls, the two waiting balls, the ball in flight
/// and the balls that fall. Flight, attachment, the connection test, the group search, pops,
/// the wobble, specials and boosts.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "field/BallKinds.h"
#include "field/FieldScan.h"
#include "field/GameTypes.h"
#include "platform/render/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bs {

using BallList = std::vector<Ref<GameObject>>;
/// The wobble's visited set (ball object as key and value).
using AnimTable = std::unordered_map<const GameObject*, Ref<GameObject>>;

class ball : public Behaviour<ball> {
public:
    /// Boost looks: 0 the rainbow boost, 1 the fire boost.
    std::vector<std::string> boosts{"ball_rainbow", "ball_fire"};
    bool isTarget = false;
    /// Makes this ball a target (`isTarget`) and lists it among the live targets.
    void makeTarget() {
        isTarget = true;
        targetTally_.set(this);
    }
    /// The live balls made targets, or null when some are copies of one (not listed): then
    /// only a walk over the balls finds them all.
    static const std::vector<const ball*>* targets() {
        return TargetTally::alive == static_cast<int>(TargetTally::listed.size()) ? &TargetTally::listed : nullptr;
    }
    Vector3 target;
    Vector2 worldPos;
    bool setTarget = false;
    Ref<GameObject> mesh;
    bool findMesh = false;
    Vector3 dropTarget;
    bool newBall = false;
    Vector3 meshPos{-1000, -1000, -10};
    bool stopedBall = false;
    bool destroyed = false;
    bool NotSorting = false;
    BallList fireballArray;
    BallList nearBalls;
    int countNEarBalls = 0;
    /// Where and when the neighbour scan last looked at this ball.
    FieldScan::Mark nearMark;
    Ref<GameObject> Meshes;
    float bottomBorder = 0, topBorder = 0, leftBorder = 0, rightBorder = 0;
    bool isPaused = false;
    bool falling = false;
    int HitBug = 0;
    bool fireBall = false;
    static inline int fireworks = 0;
    bool touchedTop = false;
    /// Where and since when a shot in flight has not moved (a shot at rest can attach nowhere).
    Vector3 stillPos;
    float stillSince = 0;
    /// Game time of the launch.
    float launchedAt = 0;
    bool touchedSide = false;
    int fireBallLimit = 10;
    bool launched = false;
    bool animStarted = false;

    bool Destroyed() const { return destroyed; }
    void Destroyed(bool v);
    int HitBug1() const { return HitBug; }
    void HitBug1(int v) {
        if (v < 3) HitBug = v;
    }

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(Collider2D& other) override;
    void onCollisionEnter2D(const Collision2D& c) override;
    void remapRefs(RefRemapper& r) override;

    // Flight and attachment.
    /// The flight's speed rule: between 15 and 20 units per second, climbing at least 1.7.
    static Vector2 regulate(Vector2 v);
    /// A shot's velocity at launch: toward the release point at 15 units/s (straight up when
    /// the direction is unusable).
    static Vector2 launchVelocity(Vector2 toTarget);
    /// What a flying shot does on meeting a field ball of `kind`: the one contact rule, for the
    /// flight and for the aiming guide's trial flight. A black hole swallows only in play.
    enum class Meet { swallowed, attaches, passes, burns };
    static Meet meet(BallKind kind, bool fireBall, bool playing);
    void triggerEnter();
    /// The shot at p has really left the field: beyond the side walls, more than a row above
    /// "TopBorder", or in round levels above their ceiling.
    bool hasLeftField(Vector3 p) const;
    /// A shot at p flying at v (released toward `release`; `turnedBack` once the round field's
    /// top sent it back) ends here without attaching: back past the bottom, past the wheel on
    /// its way down, or out of the field.
    bool flightEnds(Vector3 p, Vector2 v, Vector3 release, bool turnedBack) const;
    void CanceltouchedSide() { touchedSide = false; }
    void StopBall(bool pulltoMesh, GameObject* otherBall = nullptr);
    Routine pullToMesh(GameObject* otherBall);
    bool checkNearestBall(BallList& b);
    Routine FlyToTarget();
    /// The flight of a rescued target to the target counter: a dip of one unit first.
    static void counterFlight(Vector3 from, AnimationCurve& x, AnimationCurve& y);
    void PushBallAFterWin();
    void CheckBallCrossedBorder();
    Routine AllowLaunchBall();

    // Removal.
    void connectNearBalls();
    void StartFall();
    /// Hide the star that marks a target ball (it popped or fell).
    void hideTargetMark();

    // Matching and popping.
    void checkNearestColor();
    void checkNextNearestColor(BallList& b, int counter);
    /// The neighbour step of the group search from object x; `viaBouncer` says which copy
    /// follows (the ball's and the catapult component's steps call each other in turn).
    static void neighbourStep(GameObject& x, BallList& b, int counter, bool viaBouncer);
    static BallList& addFrom(const BallList& b, BallList& b2);
    /// The points of a group of n balls popped together: 10, 30, 60, 100 ... (10 n (n + 1) / 2).
    static int groupPoints(int n);
    static bool findInArray(const BallList& b, const GameObject* destObj);
    static GameObject* findInArrayObj(const BallList& b, const GameObject* destObj);
    /// `listEmptiedByCaller`: the caller empties its list right after the start (the group
    /// search does), so only the part before the first wait sees the whole list.
    Routine DestroyCor(BallList b, float speed, bool listEmptiedByCaller = false);
    void destroy(const BallList& b, float speed);
    void DestroySingle(GameObject* obj, float speed = 0);
    void destroy(GameObject* obj);
    void destroy();
    Routine explode();
    void growUp();
    void growUpDelayed();
    void growUpPlaySound();
    void playPop() {}
    void SplashDestroy();
    void ShowFirework();
    void changeNearestColor();
    void PlayHitAnim(Vector3 newBallPos, AnimTable& animTable);
    void PlayHitAnimCorStart(Vector3 newBallPos, float force, AnimTable& animTable);
    Routine PlayHitAnimCor(Vector3 newBallPos, float force, AnimTable* animTable);

    // Specials and boosts.
    void SetBoost(BoostType boostType);
    void DestroyAround();
    void DestroyLine();
    void FindLight(GameObject* activatedByBall);
    void CheckNearCloud();

private:
    void contact(GameObject& other);

private:
    /// Counts the live balls marked as targets and lists those made so (a copied ball counts,
    /// unlisted, until it is made a target itself).
    struct TargetTally {
        static inline int alive = 0;
        static inline std::vector<const ball*> listed;
        bool on = false;
        const ball* owner = nullptr;
        TargetTally() = default;
        TargetTally(const TargetTally& o) : on(o.on) { alive += on; }
        TargetTally& operator=(const TargetTally& o) {
            alive += int(o.on) - int(on);
            on = o.on;
            unlist();
            return *this;
        }
        ~TargetTally() {
            alive -= on;
            unlist();
        }
        void set(const ball* b) {
            if (!on) {
                on = true;
                ++alive;
            }
            if (!owner) {
                owner = b;
                listed.push_back(b);
            }
        }
        void unlist() {
            if (!owner) return;
            auto it = std::find(listed.begin(), listed.end(), owner);
            if (it != listed.end()) {
                *it = listed.back();
                listed.pop_back();
            }
            owner = nullptr;
        }
    };
    TargetTally targetTally_;
    /// The connection walk that last reached this ball (`checkNearestBall`).
    uint64_t walkMark_ = 0;
};

}  // namespace bs
