# The native Linux program's tests, in the linux build: the front end in the test's own
# process and the real program on a virtual display.
if(NOT ZELVO_GTK)
  return()
endif()

add_executable(gtk_window_test ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp)
target_link_libraries(gtk_window_test PRIVATE zelvo_gtk zelvo_globals zelvo_game
                      GTest::gtest_main)
add_test(NAME gtk_window COMMAND gtk_window_test)
add_executable(gtk_clock_test ${CMAKE_CURRENT_LIST_DIR}/clock_test.cpp)
target_link_libraries(gtk_clock_test PRIVATE zelvo_gtk zelvo_globals zelvo_game
                      GTest::gtest_main)
add_test(NAME gtk_clock COMMAND gtk_clock_test)

# The real program on screens of its own (a fresh Xvfb each, bare or with openbox), driven with
# the real pointer and keyboard, side by side. The harness (the package tests/harness) stands
# on Debian's python3 packages, which Debian's own interpreter sees.
find_program(ZELVO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(zelvo_native_e2e_environment
  "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests"
  "ZELVO_NATIVE=$<TARGET_FILE:zelvo>")
foreach(module window openbox play wayland desktops accessible stalls startup)
  add_test(NAME gtk_e2e_${module}
    COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_native_${module}.py -v)
  set_tests_properties(gtk_e2e_${module} PROPERTIES
    ENVIRONMENT "${zelvo_native_e2e_environment}"
    TIMEOUT 600)
endforeach()
# The window managers' tests again for a tester whose home holds settings of their own
# (openbox's focusNew no, icewm focusing nothing): the harness starts each window manager with
# a configuration and a home of the test's own, so they pass alike.
foreach(module openbox desktops)
  add_test(NAME gtk_e2e_${module}_tester_home
    COMMAND ${ZELVO_PYTHON} ${CMAKE_SOURCE_DIR}/tests/harness/tester_home.py
            ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_native_${module}.py -v)
  set_tests_properties(gtk_e2e_${module}_tester_home PROPERTIES
    ENVIRONMENT "${zelvo_native_e2e_environment}"
    TIMEOUT 600)
endforeach()
# The longest module runs as two tests side by side, each with half of its cases
# (ZELVO_TEST_PART: harness.main), and they start first (COST: the seconds one takes on an
# idle machine).
foreach(part 1 2)
  add_test(NAME gtk_e2e_saves_${part}of2
    COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_native_saves.py -v)
  set_tests_properties(gtk_e2e_saves_${part}of2 PROPERTIES
    ENVIRONMENT "${zelvo_native_e2e_environment};ZELVO_TEST_PART=${part}/2"
    TIMEOUT 600
    COST 120)
endforeach()

include(${CMAKE_SOURCE_DIR}/tests/shared/shared.cmake)
zelvo_add_shared_e2e_tests(gtk_e2e_shared native "${zelvo_native_e2e_environment}")
