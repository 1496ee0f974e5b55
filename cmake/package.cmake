# The release archive for Windows players: zelvo-<version>-win32.zip, one folder of the same
# name holding the game as the build ships it (already stripped), its read-me and its licence,
# and beside it zelvo-<version>-win32.zip.sha256.
#   cmake --build --preset windows --target package   (writes both into build/windows)
#
# The archive is reproducible: the same commit gives the same bytes wherever and whenever it
# is built. Its entries come in a fixed order, each with the time SOURCE_DATE_EPOCH names (by
# default the commit's), and nothing of the machine or the builder goes in.

# The read-me and the licence are plain ASCII text with Windows line ends, so Notepad shows
# them as written.
configure_file(${CMAKE_SOURCE_DIR}/docs/readme-windows.txt ${CMAKE_BINARY_DIR}/README.txt
  @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt
  @ONLY NEWLINE_STYLE CRLF)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Earlier builds made the archive with CPack; the configuration it left in a build folder
# would keep the name "package" for CPack's own target.
file(REMOVE ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
set(zelvo_release zelvo-${PROJECT_VERSION}-win32)
# Made on every build of the target, since a new commit may change only the time it names.
add_custom_target(package
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/release_zip.py
    --source ${CMAKE_SOURCE_DIR}
    --output ${CMAKE_BINARY_DIR}/${zelvo_release}.zip
    --folder ${zelvo_release}
    $<TARGET_FILE:zelvo> ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt
  DEPENDS zelvo
  COMMENT "Packing ${zelvo_release}.zip"
  VERBATIM)
