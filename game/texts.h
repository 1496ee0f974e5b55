// Every text the player reads: the dialogs' captions, texts and button labels, the web page's
// controls and the native program's command line, once. Plain
// #define strings, so that the Windows resource script (whose compiler runs the C
// preprocessor) includes this file as the front ends' code does.
#pragma once

#include "zelvo_version.h"

// The game's name: the main window's title and the caption of its one message box.
#define TXT_GAME_TITLE "Zelvo"
// The main window's class name, string 109 of the resource script.
#define TXT_CLASS_NAME "MYZelvo"

#define TXT_OK "OK"
#define TXT_CANCEL "Cancel"

#define TXT_ABOUT_CAPTION "About Zelvo"
#define TXT_ABOUT_VERSION "Zelvo Version " ZELVO_VERSION
#define TXT_ABOUT_TEXT "Slide the tiles back\ninto order, 1 to 15.\nBy the Zelvo team."

#define TXT_RESULTS_CAPTION "Top Game Scores"
#define TXT_RESULTS_FRAME "Top 10 results"
// The ranks' column of the Windows dialog, one line per entry; the native one writes each
// row's rank (game/results_text.h).
#define TXT_RESULTS_RANKS "1.\n2.\n3.\n4.\n5.\n6.\n7.\n8.\n9.\n10."
// The columns' headers, for a screen reader (the dialog shows none).
#define TXT_RESULTS_RANK "Rank"
#define TXT_RESULTS_NAME "Name"
#define TXT_RESULTS_TIME "Seconds"

#define TXT_VICTORY_CAPTION "Victory!!!"
#define TXT_VICTORY_TEXT "Congratulations - you've made this!"

#define TXT_NAME_CAPTION "Top 10 result"
#define TXT_NAME_TEXT "You have a top ten result, so please enter your\nname below:"
// The one message the game ever shows, captioned TXT_GAME_TITLE: an empty name is refused.
#define TXT_EMPTY_NAME "You haven't entered your name!"

// The native program's command line: --help's line for --version, and a wrong usage's
// message (the program's name, what was wrong, the program's name again).
#define TXT_HELP_VERSION "Print the version and exit"
#define TXT_USAGE_ERROR "%s: %s\nTry '%s --help' for the options.\n"
#define TXT_UNEXPECTED_ARGUMENT "unexpected argument '%s'"
// No display to show the game on: the one given, or what the two variables say.
#define TXT_NO_DISPLAY_GIVEN "%s: cannot open the display '%s' (given with --display).\n"
#define TXT_NO_DISPLAY "%s: cannot open a display (%s, %s).\n"
#define TXT_VARIABLE_IS "%s is '%s'"
#define TXT_VARIABLE_UNSET "%s is not set"
#define TXT_NO_DISPLAY_HINT                                                                \
  "Start the game in a desktop session, or set DISPLAY to an X server's display (such as " \
  ":0) or WAYLAND_DISPLAY to a Wayland compositor's socket (such as wayland-0).\n"

// The web page's two controls under the game, for the table it keeps.
#define TXT_PAGE_DOWNLOAD "Download records.dat"
#define TXT_PAGE_OPEN "Open records.dat"
// What the page says when the browser would not store the best times (its storage full, or
// refused, as in a private window): they last only as long as the page stays open. Its message
// offers TXT_PAGE_DOWNLOAD.
#define TXT_NOT_STORED \
  "This browser did not store the best times: its storage is full or refused. They stay " \
  "here until you close the page. To keep them, download records.dat."
// What the page says in a browser that runs no scripts.
#define TXT_PAGE_NO_SCRIPT "Zelvo is played with JavaScript and WebAssembly, which this browser has turned off."

// What a screen reader reads of the main window (game/accessibility.h): the five buttons' names
// as their pictures spell them, the board and its cells, and what it announces. "%d" takes a
// number and "%s" a text, as the timer's format does.
#define TXT_A11Y_NEW_GAME "New game"
#define TXT_A11Y_RESULTS "Results"
#define TXT_A11Y_ABOUT "About"
#define TXT_A11Y_MINIMISE "Minimise"
#define TXT_A11Y_CLOSE "Close"
#define TXT_A11Y_NEW_GAME_HELP "Starts a new game (F2 or N)"
#define TXT_A11Y_RESULTS_HELP "Shows the top 10 results"
#define TXT_A11Y_ABOUT_HELP "Shows what Zelvo is"
#define TXT_A11Y_MINIMISE_HELP "Minimises the window"
#define TXT_A11Y_CLOSE_HELP "Closes Zelvo (Esc)"
#define TXT_A11Y_PRESS "Press"
#define TXT_A11Y_BOARD "Board"
#define TXT_A11Y_BOARD_HELP "The arrow keys slide a tile into the gap"
#define TXT_A11Y_NO_GAME "No game: press New game (F2) to play"
#define TXT_A11Y_TILE "Tile %d"
#define TXT_A11Y_GAP "Gap"
#define TXT_A11Y_NO_TILE "Empty"
#define TXT_A11Y_PLACE "Row %d, column %d"
#define TXT_A11Y_PLACE_SLIDES "Row %d, column %d, slides %s"
#define TXT_A11Y_DOWN "down"
#define TXT_A11Y_LEFT "left"
#define TXT_A11Y_UP "up"
#define TXT_A11Y_RIGHT "right"
#define TXT_A11Y_STARTED "New game started: the arrow keys slide a tile into the gap"
#define TXT_A11Y_MOVED "Tile %d slid %s"
#define TXT_A11Y_SOLVED "Solved in %d seconds! " TXT_VICTORY_TEXT
#define TXT_A11Y_ENTERED "Your time is number %d of the top 10 results"
