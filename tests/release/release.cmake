# Tests of the release for Windows players and of the scripts around it: the Wine prefixes'
# architecture, the reproducible build, the executable's resources, and the game under WoW64.
# Included from tests/CMakeLists.txt in the Windows build.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_test(NAME wine_prefix
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/test_wine_prefix.py)
set_tests_properties(wine_prefix PROPERTIES
  ENVIRONMENT "ZELVO_BUILD=${CMAKE_BINARY_DIR}"
  TIMEOUT 900
  COST 60)

# The end-to-end game test again in 64-bit prefixes, as 64-bit Windows runs the game through
# WoW64: WINEARCH makes the harness take its 64-bit prefixes, each on a desktop of its own, and
# the end-to-end harness's own interpreter (e2e.cmake) runs it.
add_test(NAME e2e_game_wow64
  COMMAND ${ZELVO_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/test_wow64.py -v)
set_tests_properties(e2e_game_wow64 PROPERTIES
  ENVIRONMENT "${zelvo_e2e_environment};WINEARCH=win64"
  TIMEOUT 900
  COST 70)

# The release built twice from the same commit, in two fresh clones: the same bytes.
add_test(NAME reproducible
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/test_reproducible.py)
set_tests_properties(reproducible PROPERTIES
  ENVIRONMENT "ZELVO_BUILD=${CMAKE_BINARY_DIR};ZELVO_CMAKE=${CMAKE_COMMAND}"
  TIMEOUT 900)

# The manifest, the icon and the version information in the game's executable, read with
# Debian's pefile and Pillow (the end-to-end harness's interpreter, e2e.cmake).
add_test(NAME release_resources
  COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_resources.py)
set_tests_properties(release_resources PROPERTIES ENVIRONMENT "ZELVO_EXE=$<TARGET_FILE:zelvo>")
