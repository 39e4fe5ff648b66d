#include "app/ForkServer.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    // The validation tool's games start here, forked from a server that stopped at this line.
    if (bs::ForkServer::wanted(argc, argv) && !bs::ForkServer::serve(argc, argv))
        return 0;
    return bs::Game::run(argc, argv);
}
