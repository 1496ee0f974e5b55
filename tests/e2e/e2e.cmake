# End-to-end tests of the real program: zelvo.exe started under Wine on the test display
# (scripts/test runs ctest inside xvfb-run and one wine-session), driven with the real
# pointer and keyboard through xdotool, and watched through screenshots, the X pointer
# image and a small probe program that reads the Windows side of its windows.

# The probe: finds windows by class and caption, reads dialog controls' text.
add_executable(zelvo_probe ${CMAKE_CURRENT_LIST_DIR}/probe.cpp)

# The harness stands on Debian's python3 packages (python3-xlib, python3-pil, python3-pefile,
# python3-pyinotify, installed by scripts/setup), which Debian's own interpreter sees; one of
# the user's own found first on PATH would not.
find_program(ZELVO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(zelvo_e2e_environment
  "ZELVO_EXE=$<TARGET_FILE:zelvo>"
  "ZELVO_PROBE=$<TARGET_FILE:zelvo_probe>"
  "ZELVO_WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run"
  "ZELVO_RESOURCES=${CMAKE_SOURCE_DIR}/resources"
  "ZELVO_OBJDUMP=${CMAKE_OBJDUMP}"
  "ZELVO_CXX=${CMAKE_CXX_COMPILER}"
  "ZELVO_NM=${CMAKE_NM}"
  "ZELVO_CMAKE=${CMAKE_COMMAND}"
  "ZELVO_BUILD=${CMAKE_BINARY_DIR}")

# Each module is one test; each of its cases starts its own copy of the game in its own
# folder. The timeouts only bound a hung run. The openbox and play modules run on a screen of
# their own (a fresh Xvfb, with a window manager or bare), not on the test display.
foreach(module window imports input game keys dialogs score_faults saves openbox play release)
  add_test(NAME e2e_${module}
    COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_${module}.py -v)
  set_tests_properties(e2e_${module} PROPERTIES
    ENVIRONMENT "${zelvo_e2e_environment}"
    TIMEOUT 600
    RUN_SERIAL TRUE)
endforeach()
