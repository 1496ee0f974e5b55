# The Debian package of the native game, zelvo_<version>_<architecture>.deb in the build folder:
#   cmake --build --preset linux --target package
# cmake/debian_package.py makes it from the build's own install and debian/ (the source
# package's own files: the same package as dpkg-buildpackage makes), the same bytes from the
# same commit (SOURCE_DATE_EPOCH, by default the commit's time).
find_package(Python3 COMPONENTS Interpreter)
find_program(ZELVO_DPKG dpkg)
if(ZELVO_DPKG)
  execute_process(COMMAND ${ZELVO_DPKG} --print-architecture
                  OUTPUT_VARIABLE zelvo_deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
# The package's version is debian/changelog's latest, the build's version with Debian's
# revision; the two must agree.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog)
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog zelvo_deb_entry LIMIT_COUNT 1)
if(NOT zelvo_deb_entry MATCHES "^zelvo \\((([^)-]+)-[^)]+)\\)")
  message(FATAL_ERROR "debian/changelog begins with no entry of zelvo: ${zelvo_deb_entry}")
endif()
set(ZELVO_DEB_VERSION ${CMAKE_MATCH_1})
if(NOT CMAKE_MATCH_2 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's version ${ZELVO_DEB_VERSION} is not one of the "
                      "build's version ${PROJECT_VERSION}")
endif()
set(ZELVO_DEB ${CMAKE_BINARY_DIR}/zelvo_${ZELVO_DEB_VERSION}_${zelvo_deb_architecture}.deb)

# Made on every build of the target, since a new commit may change only the time it names.
add_custom_target(package
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/debian_package.py
    --cmake ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --source ${CMAKE_SOURCE_DIR}
    --version ${PROJECT_VERSION} --output ${ZELVO_DEB}
  DEPENDS zelvo zelvo_manual
  COMMENT "Building the Debian package"
  VERBATIM)
