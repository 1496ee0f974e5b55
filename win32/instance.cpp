// The Windows program's module handle and class name.
#include "win32/instance.h"

HINSTANCE hInstance;
char className[kClassNameSize];
