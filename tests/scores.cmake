# The best-times table, records.dat and its path: natively and, cross-compiled, under Wine.
add_executable(score_test
  score_table_test.cpp
  score_file_test.cpp
  score_path_test.cpp
  run_scores_test.cpp
  table_bytes_test.cpp)
target_link_libraries(score_test PRIVATE zelvo_scores GTest::gtest_main)
add_test(NAME scores COMMAND score_test)
