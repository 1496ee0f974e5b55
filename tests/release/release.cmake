# Tests of the release for Windows players and of the scripts around it: the Wine prefixes'
# architecture. Included from tests/CMakeLists.txt in the Windows build.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_test(NAME wine_prefix
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/test_wine_prefix.py)
set_tests_properties(wine_prefix PROPERTIES
  ENVIRONMENT "ZELVO_BUILD=${CMAKE_BINARY_DIR}"
  TIMEOUT 900
  RUN_SERIAL TRUE)
