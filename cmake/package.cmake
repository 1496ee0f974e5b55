# The release archive for Windows players: zelvo-<version>-win32.zip with the game as the
# build ships it (already stripped) and its read-me, in one folder of the same name.
#   cmake --build --preset windows --target package   (writes build/windows/zelvo-1.0-win32.zip)

# The read-me is plain ASCII text with Windows line ends, so Notepad shows it as written.
configure_file(${CMAKE_SOURCE_DIR}/docs/readme-windows.txt ${CMAKE_BINARY_DIR}/README.txt
  @ONLY NEWLINE_STYLE CRLF)

install(TARGETS zelvo RUNTIME DESTINATION . COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION . COMPONENT game)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zelvo-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Only the game's component: the test libraries built alongside have install rules of
# their own, which stay out of the archive.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Zelvo;game;/")
include(CPack)
