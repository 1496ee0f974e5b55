// The numbers of Zelvo's resources and dialog controls, shared by the resource script
// and the code.
#pragma once

// Icon and strings.
#define IDI_ZELVO 107
#define IDS_CLASS_NAME 109

// Dialogs.
#define IDD_ABOUT 103
#define IDD_RESULTS 151
#define IDD_VICTORY 152
#define IDD_NAME 153

// Dialog controls.
#define IDC_ABOUT_ICON 2
#define IDC_RESULT_NAMES 1001
#define IDC_RESULT_TIMES 1002
#define IDC_NAME_EDIT 1006

// Skin bitmaps: each button's normal and highlighted image, the tiles and the background.
#define IDB_ABOUT 129
#define IDB_ABOUT_HOVER 130
#define IDB_CLOSE 131
#define IDB_CLOSE_HOVER 132
#define IDB_MINIMISE 133
#define IDB_MINIMISE_HOVER 134
#define IDB_TILES 142
#define IDB_NEW_GAME 143
#define IDB_NEW_GAME_HOVER 144
#define IDB_RESULTS 145
#define IDB_RESULTS_HOVER 146
#define IDB_BACKGROUND 150

// Arrow pointers over the tiles that can slide.
#define IDCUR_ARROW_UP 136
#define IDCUR_ARROW_DOWN 137
#define IDCUR_ARROW_LEFT 138
#define IDCUR_ARROW_RIGHT 139
