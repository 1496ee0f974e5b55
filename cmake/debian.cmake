# The Debian package of the native game, zelvo_<version>_<architecture>.deb in the build folder:
#   cmake --build --preset linux --target package
# cmake/debian_package.py makes it from the build's own install, the same bytes from the same
# commit (SOURCE_DATE_EPOCH, by default the commit's time).
find_package(Python3 COMPONENTS Interpreter)
find_program(ZELVO_DPKG dpkg)
if(ZELVO_DPKG)
  execute_process(COMMAND ${ZELVO_DPKG} --print-architecture
                  OUTPUT_VARIABLE zelvo_deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(ZELVO_DEB ${CMAKE_BINARY_DIR}/zelvo_${PROJECT_VERSION}_${zelvo_deb_architecture}.deb)

# Made on every build of the target, since a new commit may change only the time it names.
add_custom_target(package
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/debian_package.py
    --cmake ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --source ${CMAKE_SOURCE_DIR}
    --version ${PROJECT_VERSION} --output ${ZELVO_DEB}
  DEPENDS zelvo zelvo_manual
  COMMENT "Building the Debian package"
  VERBATIM)
