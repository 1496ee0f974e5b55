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

# The real program on the test display (scripts/test runs ctest inside xvfb-run), driven with
# the real pointer and keyboard; the openbox module and the session's end run on screens of
# their own.
# They stand on the Windows program's harness, and so on Debian's python3 packages, which
# Debian's own interpreter sees.
find_program(ZELVO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
foreach(module window input keys openbox play wayland desktops)
  add_test(NAME gtk_e2e_${module}
    COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_native_${module}.py -v)
  set_tests_properties(gtk_e2e_${module} PROPERTIES
    ENVIRONMENT "ZELVO_NATIVE=$<TARGET_FILE:zelvo>;ZELVO_RESOURCES=${CMAKE_SOURCE_DIR}/resources"
    TIMEOUT 600
    RUN_SERIAL TRUE)
endforeach()
