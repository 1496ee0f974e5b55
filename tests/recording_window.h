// A stand-in for the main window that records what the game state asks of it.
#pragma once

#include <string>
#include <vector>

// One call, written as text so that a sequence compares and prints in one line each:
// "timer 0 1000", "kill 0", "repaint 10 29 210 250", "repaint all", "timer text 5",
// "dialog 152", "dialog 153".
extern std::vector<std::string> windowCalls;
