// What the Windows program keeps of its platform for the whole run: its module and the main
// window's class name.
#pragma once

#include <windows.h>

// The program's module: every resource is loaded from it. WinMain sets it before anything
// else runs.
extern HINSTANCE hInstance;

// The main window's class name, from string 109; loaded when the class is registered.
constexpr int kClassNameSize = 100;
extern char className[kClassNameSize];
