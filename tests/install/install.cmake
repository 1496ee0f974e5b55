# The installed game: cmake --install's files, the Debian package (the same bytes from two
# builds of one commit, lintian's verdict, its files), and the package installed with apt-get
# into a scratch root, started from its desktop entry and removed again. Included from
# tests/CMakeLists.txt in the linux build; the tests stand on Debian's own interpreter
# (ZELVO_PYTHON, tests/gtk/gtk.cmake).
set(zelvo_install_environment
    "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests"
    "ZELVO_BUILD=${CMAKE_BINARY_DIR};ZELVO_CMAKE=${CMAKE_COMMAND};ZELVO_NATIVE=$<TARGET_FILE:zelvo>"
    "ZELVO_DEB=${ZELVO_DEB};ZELVO_RESOURCES=${CMAKE_SOURCE_DIR}/resources")
foreach(test installed_files package package_apt)
  add_test(NAME install_${test}
    COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_${test}.py -v)
  set_tests_properties(install_${test} PROPERTIES
    ENVIRONMENT "${zelvo_install_environment}"
    TIMEOUT 900)
endforeach()
# Each installs from the linux build (its install_manifest.txt, the package's folder), and the
# scripts/play test builds it again and installs from it: one at a time, beside the rest. The
# package goes into a scratch root of its own, so the machine is left as it is.
set_tests_properties(install_installed_files install_package install_package_apt gtk_e2e_play
                     PROPERTIES RESOURCE_LOCK zelvo_linux_install)

# The source package (debian/) built by dpkg-buildpackage from a fresh clone of the commit, and
# lintian's verdict on it: the package tier (scripts/test package; the test preset "package").
add_test(NAME install_source_package
  COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_source_package.py -v)
set_tests_properties(install_source_package PROPERTIES
  ENVIRONMENT "${zelvo_install_environment}"
  LABELS package
  RESOURCE_LOCK zelvo_linux_install
  TIMEOUT 900)
