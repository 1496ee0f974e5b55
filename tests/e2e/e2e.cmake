# End-to-end tests of the real program: zelvo.exe started under Wine, driven with the real
# pointer and keyboard through xdotool, and watched through screenshots, the X pointer image
# and a small probe program that reads the Windows side of its windows. Every test class runs
# on a desktop of its own (a fresh Xvfb and a Wine prefix with a server of its own for it:
# tests/harness/windows.py), so the tests run side by side.

# The probe: finds windows by class and caption, reads dialog controls' text.
add_executable(zelvo_probe ${CMAKE_CURRENT_LIST_DIR}/probe.cpp)
# Its screen reader's side: oleacc, as a reader reaches the window's accessible object.
target_link_libraries(zelvo_probe PRIVATE oleacc oleaut32 ole32 uuid)

# The harness (the package tests/harness) stands on Debian's python3 packages (python3-xlib,
# python3-pil, python3-pefile, python3-pyinotify, installed by scripts/setup), which Debian's own
# interpreter sees; one of the user's own found first on PATH would not.
find_program(ZELVO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(zelvo_e2e_environment
  "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests"
  "ZELVO_EXE=$<TARGET_FILE:zelvo>"
  "ZELVO_PROBE=$<TARGET_FILE:zelvo_probe>"
  "ZELVO_WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run"
  "ZELVO_OBJDUMP=${CMAKE_OBJDUMP}"
  "ZELVO_CXX=${CMAKE_CXX_COMPILER}"
  "ZELVO_NM=${CMAKE_NM}"
  "ZELVO_CMAKE=${CMAKE_COMMAND}"
  "ZELVO_BUILD=${CMAKE_BINARY_DIR}")

# Each module is one test; each of its cases starts its own copy of the game in its own
# folder. The timeouts only bound a hung run.
foreach(module window imports game dialogs saves save_locks openbox play release dpi accessible)
  add_test(NAME e2e_${module}
    COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_${module}.py -v)
  set_tests_properties(e2e_${module} PROPERTIES
    ENVIRONMENT "${zelvo_e2e_environment}"
    TIMEOUT 600)
endforeach()
# The window manager's tests again for a tester whose home holds openbox settings of their own
# (focusNew no): the harness starts openbox with a configuration and a home of the test's own.
add_test(NAME e2e_openbox_tester_home
  COMMAND ${ZELVO_PYTHON} ${CMAKE_SOURCE_DIR}/tests/harness/tester_home.py
          ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_openbox.py -v)
set_tests_properties(e2e_openbox_tester_home PROPERTIES
  ENVIRONMENT "${zelvo_e2e_environment}"
  TIMEOUT 600)
# The longest module runs as two tests side by side, each with half of its cases
# (ZELVO_TEST_PART: harness.main).
foreach(part 1 2)
  add_test(NAME e2e_score_faults_${part}of2
    COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_score_faults.py -v)
  set_tests_properties(e2e_score_faults_${part}of2 PROPERTIES
    ENVIRONMENT "${zelvo_e2e_environment};ZELVO_TEST_PART=${part}/2"
    TIMEOUT 600)
endforeach()
# The longest tests start first, before ctest has timed a run of its own (COST: the seconds
# one takes on an idle machine).
set_tests_properties(e2e_score_faults_1of2 e2e_score_faults_2of2 PROPERTIES COST 130)
set_tests_properties(e2e_saves PROPERTIES COST 85)

include(${CMAKE_SOURCE_DIR}/tests/shared/shared.cmake)
zelvo_add_shared_e2e_tests(e2e_shared windows "${zelvo_e2e_environment}")
