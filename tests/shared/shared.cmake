# The end-to-end tests both programs share (tests/shared), registered once for each program by
# its own list (tests/e2e/e2e.cmake, tests/gtk/gtk.cmake): ZELVO_PROGRAM names the adapter the
# harness drives the program through. Each test puts its cases on screens of its own.

function(zelvo_add_shared_e2e_tests name_prefix program environment)
  foreach(module window board keys keyboard scale)
    add_test(NAME ${name_prefix}_${module}
      COMMAND ${ZELVO_PYTHON} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/test_${module}.py -v)
    set_tests_properties(${name_prefix}_${module} PROPERTIES
      ENVIRONMENT "${environment};ZELVO_PROGRAM=${program}"
      TIMEOUT 600)
  endforeach()
endfunction()
