// Every text the player reads in a dialog: captions, texts and button labels, once. Plain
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

#define TXT_VICTORY_CAPTION "Victory!!!"
#define TXT_VICTORY_TEXT "Congratulations - you've made this!"

#define TXT_NAME_CAPTION "Top 10 result"
#define TXT_NAME_TEXT "You have a top ten result, so please enter your\nname below:"
// The one message the game ever shows, captioned TXT_GAME_TITLE: an empty name is refused.
#define TXT_EMPTY_NAME "You haven't entered your name!"
