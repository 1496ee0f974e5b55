# The wrappers that count and record the window code's drawing calls: a library of their own,
# used by the window tests and by the redraw benchmark (which is built even when the tests
# are not).
add_library(draw_calls STATIC ${CMAKE_CURRENT_LIST_DIR}/draw_calls.cpp)
target_include_directories(draw_calls PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(draw_calls PUBLIC user32 gdi32 kernel32)
