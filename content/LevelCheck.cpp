/*
 * Keeps the program's maker of check runners, hands out a new runner from it on request, and turns
 * the tool's flag names into sentences.
 */
#include "content/LevelCheck.h"

namespace bs {

namespace {
// The static inside the function is built on first use, so a maker can be set even before main
// begins.
LevelCheck::Maker& maker() {
    static LevelCheck::Maker m;
    return m;
}
}  // namespace

std::string LevelCheck::sentence(const std::string& flag) {
    if (flag == "too easy")
        return "Too easy: the strong player wins more than 95 % of its games.";
    if (flag == "too hard")
        return "Too hard: the strong player wins fewer than 15 % of its games.";
    if (flag == "no three stars")
        return "Three stars are out of reach: no game scored the third threshold.";
    if (flag == "stall")
        return "A game stalled: the automatic player could not finish the level.";
    if (flag == "never won")
        return "Never won, not even when the moves never run out.";
    if (flag == "no win in its moves")
        return "No win within the moves: the level is won only with more moves.";
    if (flag == "format")
        return "The level files do not read.";
    if (flag == "error")
        return "A game ended in an error.";
    if (flag == "drop")
        return "Much harder than the level before it.";
    // A flag without a sentence here is shown under its own name.
    return flag;
}

void LevelCheck::setMaker(Maker m) { maker() = std::move(m); }

// Calling an empty std::function would throw, hence the test first.
std::unique_ptr<LevelCheck> LevelCheck::make() { return maker() ? maker()() : nullptr; }

}  // namespace bs
