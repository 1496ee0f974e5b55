# The test of the committed artwork in resources/ (bitmaps, cursors, icon).
# Included from tests/CMakeLists.txt after find_package(GTest REQUIRED).
# It builds the generator, zelvo-artwork, unless the build already has it,
# and checks that the generator reproduces the committed files.

if(NOT TARGET zelvo-artwork)
  add_subdirectory("${CMAKE_CURRENT_LIST_DIR}/../tools/artwork" "${CMAKE_BINARY_DIR}/tools/artwork")
endif()

get_filename_component(ZELVO_RESOURCES_PATH "${CMAKE_CURRENT_LIST_DIR}/../resources" ABSOLUTE)

add_executable(resources_test "${CMAKE_CURRENT_LIST_DIR}/resources_test.cpp")
target_compile_features(resources_test PRIVATE cxx_std_17)
# The game's layout (game/layout.h, game/board.h) says where each picture goes and how big it is.
target_include_directories(resources_test PRIVATE "${CMAKE_CURRENT_LIST_DIR}/..")
# And the version header they name, as the game's build or the artwork tool's configures it.
if(DEFINED ZELVO_GENERATED)
  target_include_directories(resources_test PRIVATE ${ZELVO_GENERATED})
else()
  target_include_directories(resources_test PRIVATE "${CMAKE_BINARY_DIR}/tools/artwork/generated")
endif()
target_link_libraries(resources_test PRIVATE GTest::gtest_main)
target_compile_definitions(resources_test PRIVATE
  ZELVO_RESOURCE_DIR="${ZELVO_RESOURCES_PATH}"
  ZELVO_ARTWORK_TOOL="$<TARGET_FILE:zelvo-artwork>")
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(resources_test PRIVATE -Wall -Wextra)
endif()
add_dependencies(resources_test zelvo-artwork)

add_test(NAME resources COMMAND resources_test)
