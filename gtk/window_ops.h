// The native program's front end: the one struct of what it supplies to the game.
#pragma once

#include "game/front_end.h"

// Hands the game the native program's front end; before the main window is made.
void UseNativeFrontEnd();
