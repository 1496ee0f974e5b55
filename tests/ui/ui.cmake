# The window's own tests: the real main window in the test's process, driven by real
# messages, its pixels read back and compared with the skin's bitmaps.
set(ui_tests ${CMAKE_CURRENT_LIST_DIR})

# The fixture, the pictures, the messages and the dialog robot both executables share. The
# window layer itself goes into each executable.
add_library(ui_test_support STATIC ${ui_tests}/ui_support.cpp)
target_link_libraries(ui_test_support PUBLIC zelvo_game zelvo_scores GTest::gtest user32 gdi32)
target_include_directories(ui_test_support PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(ui_test
  ${ui_tests}/ui_test_main.cpp
  ${ui_tests}/window_test.cpp
  ${ui_tests}/skin_test.cpp
  ${ui_tests}/input_test.cpp
  ${ui_tests}/redraw_test.cpp
  ${ui_tests}/dialogs_test.cpp)
# draw_calls (tests/ui/draw_calls.cmake) records the drawing calls the redraw test checks.
target_link_libraries(ui_test PRIVATE ui_test_support zelvo_win32 zelvo_globals zelvo_resources
  draw_calls)
add_test(NAME ui COMMAND ui_test)

# The soak: a long random run of real messages from a fixed seed, bounded in steps and time.
add_executable(ui_soak_test
  ${ui_tests}/ui_test_main.cpp
  ${ui_tests}/soak_test.cpp)
target_link_libraries(ui_soak_test PRIVATE ui_test_support zelvo_win32 zelvo_globals zelvo_resources)
add_test(NAME ui_soak COMMAND ui_soak_test)

# The window tests run in a prefix of their own whose windows no window manager looks after,
# so a dialog closes at once on the bare test display. They share that display, and read their
# windows' pixels back from it, so they take it one at a time.
set_tests_properties(ui ui_soak PROPERTIES ENVIRONMENT
  "WINEPREFIX=${CMAKE_BINARY_DIR}/unmanaged-wineprefix;ZELVO_WINE_MANAGED=N"
  RESOURCE_LOCK test_display)
