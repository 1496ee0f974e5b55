// The window tests' entry: the test process is the program's module, resources included.
#include <gtest/gtest.h>
#include <windows.h>

#include "game/globals.h"
#include "win32/instance.h"

int main(int argc, char** argv) {
  hInstance = GetModuleHandleA(nullptr);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
