# The end-to-end tests the programs share (tests/shared), registered once for each program by
# its own list (tests/e2e/e2e.cmake, tests/gtk/gtk.cmake, web/CMakeLists.txt): ZELVO_PROGRAM
# names the adapter the harness drives the program through. Each test puts its cases on screens
# (or, for the page, browsers) of its own. The modules after `environment` are the ones the
# program runs; every module when none are named.

function(zelvo_add_shared_e2e_tests name_prefix program environment)
  set(modules ${ARGN})
  if(NOT modules)
    set(modules window board keys keyboard scale rules dialog_places)
  endif()
  foreach(module IN LISTS modules)
    add_test(NAME ${name_prefix}_${module}
      COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/test_${module}.py -v)
    set_tests_properties(${name_prefix}_${module} PROPERTIES
      ENVIRONMENT "${environment};ZELVO_PROGRAM=${program}"
      TIMEOUT 600)
  endforeach()
endfunction()
