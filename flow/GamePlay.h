#pragma once
/// Holds the game scene's one game state. Setting the state runs the transition rules and
/// starts the win, lose and resume sequences.
#include <vector>

#include "field/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bs {

class ball;

class GamePlay : public Behaviour<GamePlay> {
public:
    static inline Ref<GamePlay> Instance;

    GameState gameStatus = GameState::Playing;
    /// False until the first GameStatus(v) call: the initial Playing is not a state the game
    /// entered, so nothing waiting for Playing may take it for the start of play.
    bool stateEntered = false;
    bool winStarted = false;
    /// The win sequence has reached its menu.
    bool winShown = false;
    /// Frames of game time per drawn frame once a press skips the win sequence (a second of
    /// game time a drawn frame: the sequence's few seconds pass in a few frames).
    static constexpr int kHurry = 60;
    /// The balls found under "-Ball" when the win sequence drops the field.
    std::vector<Ref<ball>> droppedBalls;
    /// Development keys W, L, D, M (only with --dev).
    static inline bool devKeys = false;

    /// The state of `Instance` (Playing when there is none).
    static GameState GameStatus();
    /// Set the state of `Instance` through the transition rules.
    static void GameStatus(GameState v);

    int executionOrder() const override { return -100; }
    void awake() override;
    void start() override;
    void update() override;

    Routine WinAction();
    Routine LoseAction();
    /// Keeps a win's stars (at least one) and score where they beat the stored ones, and saves.
    void StoreWin();
    Routine WaitAfterClose();
    void ShowPreTutorial();
    void ShowTutorial() {}

private:
    void setState(GameState v);
};

}  // namespace bs
