"""Where the harness finds what it tests: the source tree's files and the programs the builds
make. Every path the harness knows is here, once.

An environment variable names each one (tests/e2e/e2e.cmake and tests/gtk/gtk.cmake set
them for ctest); without it, the harness takes its place in the source tree and in the
preset's build folder.
"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def _place(variable, *default):
    value = os.environ.get(variable)
    return value if value else os.path.join(ROOT, *default)


# The skin's pictures and pointers, and the resource header that numbers the dialogs' controls.
RESOURCES = _place("ZELVO_RESOURCES", "resources")
RESOURCE_HEADER = os.path.join(RESOURCES, "resource.h")
# The icon in the hicolor theme's sizes, as the artwork draws it.
ICONS = os.path.join(RESOURCES, "icons", "hicolor")
SCRIPTS = os.path.join(ROOT, "scripts")
PLAY = os.path.join(SCRIPTS, "play")
WINE_RUN = _place("ZELVO_WINE_RUN", "scripts", "wine-run")
DOCS = os.path.join(ROOT, "docs")

# The Windows build: the game, the probe that reads its windows, the binutils it is checked with.
WINDOWS_BUILD = _place("ZELVO_BUILD", "build", "windows")


WINDOWS_EXE = _place("ZELVO_EXE", "build", "windows", "zelvo.exe")
PROBE = _place("ZELVO_PROBE", "build", "windows", "tests", "zelvo_probe.exe")
OBJDUMP = os.environ.get("ZELVO_OBJDUMP") or "i686-w64-mingw32-objdump"
CXX = os.environ.get("ZELVO_CXX") or "i686-w64-mingw32-g++-win32"
NM = os.environ.get("ZELVO_NM") or "i686-w64-mingw32-nm"
CMAKE = os.environ.get("ZELVO_CMAKE") or "cmake"
# The Wine prefixes the end-to-end tests take, one at a time each (harness/windows.py).
E2E_PREFIXES = os.path.join(WINDOWS_BUILD, "e2e-wineprefixes")

# The native Linux program.
NATIVE_EXE = _place("ZELVO_NATIVE", "build", "linux", "zelvo")
