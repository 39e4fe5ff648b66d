#pragma once
/// The automatic player for headless runs: presses through the panels as a player would
/// and aims like a careful player. For a fan of aim directions it follows the aim geometry
/// (up to two wall bounces), finds the cell the ball would take, and values the shot by the
/// level targets it pops, the balls it pops and cuts off, and the groups it builds. A plain
/// ball is planned with the waiting one: the best few shots are each followed by the waiting
/// ball's best on the field they leave (a round field turned as the wheel turns for that
/// shot), and when the waiting ball first does clearly better it swaps them. On a round
/// field it waits for the wheel to stop turning before it aims. Deterministic: the planner
/// uses no randomness (the random shooter has a generator of its own).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "field/GameTypes.h"
#include "platform/core/Math.h"

namespace bs {

class AutoPlayer {
public:
    struct Plan {
        bool valid = false;
        Vector2 aim;       ///< world point to release at
        Vector2 stop;      ///< where the ball is expected to stop
        Vector2 cell;      ///< the cell it is expected to take
        int popped = 0;    ///< field balls the group would pop
        int cutOff = 0;    ///< balls that would fall
        int sameColour = 0;
        float height = 0;
        int targets = 0;   ///< level targets among the popped balls (falling ones in the Animals mode)
        bool lost = false; ///< a black hole would swallow the shot
        bool swap = false; ///< the waiting ball does better first: swap before shooting
        int bounces = 0;   ///< wall bounces on the way
    };

    /// Feed input for the coming frame.
    void tick();
    /// The best shot for the ball now in the catapult, with the boost it carries.
    static Plan plan();
    /// The best shot if the ball carried `load` (FiveBallsBoost: no boost).
    static Plan plan(BoostType load);
    /// The same; a plain ball is planned together with the waiting ball (which shot leaves
    /// the best field for it), and when `maySwap` the plan may be to swap the two first.
    static Plan plan(BoostType load, bool maySwap);
    /// Let it spend the boost stocks of the profile.
    void useBoosts(bool on) { m_useBoosts = on; }
    int shots() const { return m_shots; }
    /// Shoot in random directions instead (a baseline that tells a level's luck from its aim),
    /// drawn from a generator of its own seeded with `seed`, so the game's draws stay the same.
    void shootAtRandom(uint64_t seed);
    /// Play like a person in their first days instead: the best shot it can see landing, one
    /// shot ahead, with an aiming error drawn per shot; a bank off a wall and the swap only
    /// now and then, never a boost. Its draws come from a generator of its own seeded with
    /// `seed`, so the game's draws stay the same.
    void playLikeNovice(uint64_t seed);
    /// The novice's shot for the ball now in the catapult, its draws taken from `rng`; it may
    /// be to swap first only when `maySwap`.
    static Plan novicePlan(std::mt19937_64& rng, bool maySwap);
    /// Shots the automatic players of this run have taken (the dump's `shots`).
    static int shotsThisRun();
    /// Keeps the level's moves from running out (called every frame for --unlimited-moves).
    static void keepMovesUp();
    /// keepMovesUp() would add moves now: until this first happens, a game with unlimited
    /// moves is the same as one within its moves.
    static bool movesRunLow();
    /// Does one of the player's own actions by name ("ChangeBoost", "SpendBoost FireBallBoost"):
    /// what a replay does where the record says the player did it. False for an unknown name.
    static bool perform(const std::string& action);

private:
    enum class Phase { Idle, Released } m_phase = Phase::Idle;
    Vector2 m_aim;
    int m_wait = 0;
    int m_shots = 0;
    bool m_useBoosts = false;
    bool m_random = false;
    bool m_novice = false;
    bool m_swapped = false;  ///< swapped already for this shot
    int m_settle = 0;        ///< frames waited for the round field to stop turning
    static constexpr int kSettleFrames = 240;
    std::mt19937_64 m_rng;
    /// Spends a boost if one is worth it now; true when it did.
    bool spendBoosts();
    /// An action or a button press, kept in the record of the run when one is made.
    static void act(const std::string& action);
    static void press(const std::string& path);
};

}  // namespace bs
