// Ends one start-up as soon as it has painted: waits for a top-level window of the class named
// on the command line, then for its process to have handled its first messages (the first paint
// among them: WaitForInputIdle returns once the program waits for input with nothing left to
// do), and closes it with WM_CLOSE as the close button's message would. Exits once the program
// has ended: 0, or 1 if no such window came within a minute.
//
//   startup_watch.exe WINDOW_CLASS
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: startup_watch WINDOW_CLASS\n");
    return 2;
  }
  HWND window = nullptr;
  for (DWORD start = GetTickCount(); window == nullptr; Sleep(1)) {
    window = FindWindowA(argv[1], nullptr);
    if (window == nullptr && GetTickCount() - start > 60000) {
      std::fprintf(stderr, "no window of class %s\n", argv[1]);
      return 1;
    }
  }
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, id);
  if (process == nullptr) return 1;
  const DWORD idle = WaitForInputIdle(process, 60000);
  PostMessageA(window, WM_CLOSE, 0, 0);
  WaitForSingleObject(process, 60000);
  CloseHandle(process);
  return idle == 0 ? 0 : 1;
}
