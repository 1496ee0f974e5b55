// GoogleTest's Notification for MinGW-w64's win32 thread model, whose C++ library has no
// std::mutex or std::condition_variable, which GoogleTest's own Notification is made of. The
// rest of GoogleTest's threading on Windows uses its own Windows primitives. tests/CMakeLists.txt
// puts this file ahead of every source that includes GoogleTest in the Windows build.
#pragma once

#ifdef __cplusplus
#include <windows.h>

namespace testing {
namespace internal {

// Lets a controlling thread hold back the threads it starts until it notifies them.
class Notification {
 public:
  Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(event_); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace internal
}  // namespace testing
#endif
