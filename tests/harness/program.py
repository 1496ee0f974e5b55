"""The program that the tests both programs share (tests/shared) run against: ZELVO_PROGRAM
names its adapter, "windows" (zelvo.exe under Wine), "native" (the native Linux program) or
"web" (the web page in headless Chromium). tests/e2e/e2e.cmake, tests/gtk/gtk.cmake and
web/CMakeLists.txt register the shared modules for each."""

import importlib
import os

ADAPTERS = ("windows", "native", "web")

NAME = os.environ.get("ZELVO_PROGRAM", "")
if NAME not in ADAPTERS:
    raise RuntimeError("ZELVO_PROGRAM must name the program to test, one of %s, not %r"
                       % (", ".join(ADAPTERS), NAME))

adapter = importlib.import_module("harness." + NAME)
TestCase = adapter.TestCase
# On an enlarged desktop: its test case (its FACTOR set by the test) and the factors it is
# tested at.
ScaledTestCase = adapter.ScaledTestCase
SCALES = adapter.SCALES
