// The dialogs: how each is run, and its procedure. Each procedure fills its controls when the
// dialog opens, checks them on OK, ends with IDOK or IDCANCEL, and leaves every other message
// to the dialog manager.
#include "win32/dialogs.h"

#include <cstring>

#include "game/game_state.h"
#include "game/layout.h"
#include "game/names.h"
#include "game/results_text.h"
#include "game/run.h"
#include "game/texts.h"
#include "win32/game_window.h"
#include "win32/instance.h"

namespace {

// The name is read into kNameLength characters and the NUL.
constexpr int kNameReadSize = kNameLength + 1;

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

// The times column is drawn by the dialog: right-aligned like the ranks, one line per entry
// at the ranks' line height, and never wrapped. A time too wide for the column (any 32-bit
// number may come from a damaged file) is cut within its own line, with an ellipsis.
void DrawTimes(const DRAWITEMSTRUCT& item) {
  char text[kResultsTextSize];
  GetWindowTextA(item.hwndItem, text, kResultsTextSize);
  HDC dc = item.hDC;
  // The dialog's static-control colours, as every other text of the dialog has them.
  HBRUSH background = reinterpret_cast<HBRUSH>(
      SendMessageA(GetParent(item.hwndItem), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(item.hwndItem)));
  FillRect(dc, &item.rcItem, background ? background : GetSysColorBrush(COLOR_3DFACE));
  HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);

  RECT line = item.rcItem;
  for (char* start = text; *start && line.top < item.rcItem.bottom;) {
    char* end = std::strchr(start, '\n');
    const int length = end ? static_cast<int>(end - start) : static_cast<int>(std::strlen(start));
    line.bottom = line.top + metrics.tmHeight;
    DrawTextA(dc, start, length, &line, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    line.top = line.bottom;
    start += length + (end ? 1 : 0);
  }

  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

INT_PTR CALLBACK ResultsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      char names[kResultsTextSize], times[kResultsTextSize];
      TableTexts(names, times);
      SetWindowTextA(GetDlgItem(dialog, IDC_RESULT_NAMES), names);
      SetWindowTextA(GetDlgItem(dialog, IDC_RESULT_TIMES), times);
      CenterOnParent(dialog);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != IDC_RESULT_TIMES) return FALSE;
      DrawTimes(*item);
      return TRUE;
    }
    case WM_COMMAND:
      return EndsDialog(dialog, wParam);
  }
  return FALSE;
}

void AcceptName(HWND dialog) {
  char name[kNameReadSize] = {};
  GetWindowTextA(GetDlgItem(dialog, IDC_NAME_EDIT), name, kNameReadSize);
  if (EnterName(name) == NameRefused) {
    MessageBoxA(dialog, TXT_EMPTY_NAME, kGameTitle, MB_OK);
    return;
  }
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND edit = GetDlgItem(dialog, IDC_NAME_EDIT);
      SetWindowTextA(edit, LastName());
      CenterOnParent(dialog);
      // The dialog manager's own way into an edit box: the focus and the whole text
      // selected, so that typing replaces the remembered name and Enter keeps it.
      SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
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

// Victory and the name entry run modally, so the game hears of Victory's end as it returns.
void OpenVictory(GameWindow* window) {
  RunDialog(AsHwnd(window), IDD_VICTORY);
  VictoryClosed(window);
}

void OpenNameEntry(GameWindow* window) { RunDialog(AsHwnd(window), IDD_NAME); }

void CenterOnParent(HWND dialog) {
  HWND owner = GetParent(dialog);
  if (!owner) owner = GetDesktopWindow();
  RECT w, p;
  GetWindowRect(dialog, &w);
  GetWindowRect(owner, &p);
  const Point at =
      CenteredOrigin({w.left, w.top, w.right, w.bottom}, {p.left, p.top, p.right, p.bottom});
  SetWindowPos(dialog, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE);
}
