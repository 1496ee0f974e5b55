# The window's own tests: the real main window in the test's process, driven by real
# messages.
add_executable(ui_test
  ${CMAKE_CURRENT_LIST_DIR}/ui_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp
  ${CMAKE_SOURCE_DIR}/resources/zelvo.rc)
target_include_directories(ui_test PRIVATE ${CMAKE_SOURCE_DIR}/resources)
target_link_libraries(ui_test PRIVATE zelvo_ui GTest::gtest)
add_test(NAME ui COMMAND ui_test)
