#pragma once
/// The exit panel "exit_panel" of the title screen (the back key opens it): stay, or leave,
/// offered once on the way out the game's store page ("newgame_panel").
#include "platform/core/Component.h"

namespace bs {

class exit_panel : public Behaviour<exit_panel> {
public:
    /// Shows "exit_panel".
    void goexit();
    /// Hides "exit_panel": the player stays.
    void Contineugame();
    /// The player leaves: at once if the store page was offered before ("gonew"), otherwise
    /// "newgame_panel" offers it first.
    void newgame();
    /// Remembers the offer ("gonew" = 1), opens the game's store page and quits.
    void gonew();
    void Quitgame();
};

}  // namespace bs
