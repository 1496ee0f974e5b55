# libFuzzer on the decoding that Load does and the Results dialog's texts of the table it
# gives, run for a bounded time on a writable copy of the committed seed corpus. Built from the
# very sources of zelvo_scores and the texts' own, instrumented here.
get_target_property(score_sources zelvo_scores SOURCES)
set(score_fuzz_sources)
foreach(source IN LISTS score_sources)
  if(NOT IS_ABSOLUTE "${source}")
    set(source "${CMAKE_SOURCE_DIR}/${source}")
  endif()
  list(APPEND score_fuzz_sources "${source}")
endforeach()

add_executable(score_load_fuzz ${CMAKE_CURRENT_LIST_DIR}/score_load_fuzz.cpp ${score_fuzz_sources}
  ${CMAKE_SOURCE_DIR}/game/results_text.cpp ${CMAKE_SOURCE_DIR}/game/decimal.cpp
  ${CMAKE_SOURCE_DIR}/game/code_page.cpp)
target_include_directories(score_load_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(score_load_fuzz PRIVATE -fsanitize=fuzzer,address,undefined
                       -fno-sanitize-recover=all)
target_link_options(score_load_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)

set(ZELVO_FUZZ_SECONDS 20 CACHE STRING "How long ctest runs each fuzzer")
add_test(NAME score_load_fuzz
  COMMAND ${CMAKE_COMMAND}
    -DFUZZER=$<TARGET_FILE:score_load_fuzz>
    -DSEEDS=${CMAKE_CURRENT_LIST_DIR}/corpus
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/score_load_corpus
    -DSECONDS=${ZELVO_FUZZ_SECONDS}
    -P ${CMAKE_CURRENT_LIST_DIR}/run_fuzzer.cmake)
set_tests_properties(score_load_fuzz PROPERTIES TIMEOUT 300)
