#include "app/ForkServer.h"
#include "app/Game.h"
#include "platform/physics/Box2DTimers.h"

int main(int argc, char** argv) {
    // Nobody reads Box2D's step profile: its timers need no clock.
    bs::Box2DTimers::quieten();
    // The validation tool's games start here, forked from a server that stopped at this line.
    if (bs::ForkServer::wanted(argc, argv) && !bs::ForkServer::serve(argc, argv))
        return 0;
    return bs::Game::run(argc, argv);
}
