/*
 * Hands the command line to Game::run and exits with its result.
 */
#include "app/Game.h"

int main(int argc, char** argv) { return bs::Game::run(argc, argv); }
