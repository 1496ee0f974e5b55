// The dialog procedures. Each fills its controls when it opens, checks them on OK, ends
// with IDOK or IDCANCEL, and leaves every other message to the dialog manager.
#include "ui/dialogs.h"

#include <cstring>

#include "puzzle/game_state.h"
#include "scores/score_table.h"
#include "ui/app.h"
#include "ui/layout.h"

namespace {

// The name is read into a buffer of this size, so at most 29 characters are taken.
constexpr int kNameReadSize = 30;

bool EndsDialog(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  if (id != IDOK && id != IDCANCEL) return false;
  EndDialog(dialog, id);
  return true;
}

// About and Victory: nothing to fill, nothing to read.
INT_PTR CALLBACK MessageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterOnParent(dialog);
      return TRUE;
    case WM_COMMAND:
      return EndsDialog(dialog, wParam);
  }
  return FALSE;
}

INT_PTR CALLBACK ResultsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char names[kResultsTextSize], times[kResultsTextSize];
      BuildResultsTexts(scoreTable, names, times);
      SetWindowTextA(GetDlgItem(dialog, IDC_RESULT_NAMES), names);
      SetWindowTextA(GetDlgItem(dialog, IDC_RESULT_TIMES), times);
      CenterOnParent(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      return EndsDialog(dialog, wParam);
  }
  return FALSE;
}

void AcceptName(HWND dialog) {
  char name[kNameReadSize];
  if (GetWindowTextA(GetDlgItem(dialog, IDC_NAME_EDIT), name, kNameReadSize) == 0) {
    MessageBoxA(dialog, "You haven't entered your name!", "Zelvo", MB_OK);
    return;
  }
  std::strcpy(gameState.lastName, name);
  scoreTable.Insert(name, gameState.finishSeconds);
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND edit = GetDlgItem(dialog, IDC_NAME_EDIT);
      SetWindowTextA(edit, gameState.lastName);
      CenterOnParent(dialog);
      SetFocus(edit);
      return FALSE;  // the focus stays where it was put
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        AcceptName(dialog);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

DLGPROC ProcedureFor(int id) {
  switch (id) {
    case IDD_RESULTS:
      return ResultsDialogProc;
    case IDD_NAME:
      return NameDialogProc;
    default:
      return MessageDialogProc;
  }
}

}  // namespace

INT_PTR RunDialog(HWND owner, int id) {
  return DialogBoxParamA(hInstance, MAKEINTRESOURCEA(id), owner, ProcedureFor(id), 0);
}

void CenterOnParent(HWND dialog) {
  HWND owner = GetParent(dialog);
  if (!owner) owner = GetDesktopWindow();
  RECT w, p;
  GetWindowRect(dialog, &w);
  GetWindowRect(owner, &p);
  const ScreenPoint at =
      CenteredOrigin({w.left, w.top, w.right, w.bottom}, {p.left, p.top, p.right, p.bottom});
  SetWindowPos(dialog, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE);
}
