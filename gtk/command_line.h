// The native program's command line: --help and --version answered on the terminal before any
// display is opened, and the toolkit's own options (--display and the like).
#pragma once

// The status the program ends with before it starts the game.
constexpr int kStartGame = -1;

// Reads the options out of argc and argv. Returns kStartGame when the game is to start, or else
// the exit status: 0 once --version has been printed on standard output (--help prints and
// exits 0 itself), 2 after a message on standard error for an option it does not know or an
// argument it does not take.
int ReadCommandLine(int* argc, char*** argv);
