# The page's side of the game (web/page.cpp) compiled natively, under the sanitizers of the
# native preset, its script's imports stood in for by page_imports.cpp.
add_executable(page_test page/page_test.cpp page/page_imports.cpp ${CMAKE_SOURCE_DIR}/web/page.cpp)
# The attributes that name the page's imports and exports mean nothing outside WebAssembly.
set_source_files_properties(${CMAKE_SOURCE_DIR}/web/page.cpp PROPERTIES COMPILE_OPTIONS -Wno-attributes)
target_link_libraries(page_test PRIVATE zelvo_game zelvo_globals GTest::gtest_main)
add_test(NAME page COMMAND page_test)
