# Runs the program on one example of examples/: the keyboard answers from
# `answers`, the data file `stations.txt` laid in an empty working folder.
# The run must end with status 0 and nothing on standard error, and the
# result file it writes must equal the example's `results.txt` byte for
# byte.

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${EXAMPLE_DIR}/stations.txt DESTINATION ${WORK_DIR})

execute_process(
  COMMAND ${PROGRAM}
  WORKING_DIRECTORY ${WORK_DIR}
  INPUT_FILE ${EXAMPLE_DIR}/answers
  OUTPUT_FILE ${WORK_DIR}/.stdout
  ERROR_VARIABLE stderr_text
  RESULT_VARIABLE status
  TIMEOUT 30)

set(failures "")
if(NOT "${status}" STREQUAL "0")
  message("exit status: expected 0, got ${status}")
  list(APPEND failures status)
endif()
if(NOT stderr_text STREQUAL "")
  message("standard error should be empty:\n${stderr_text}")
  list(APPEND failures stderr)
endif()
if(NOT EXISTS ${WORK_DIR}/results.txt)
  message("the run wrote no results.txt")
  list(APPEND failures results.txt)
else()
  execute_process(
    COMMAND diff -u --label expected/results.txt --label actual/results.txt
            ${EXAMPLE_DIR}/results.txt ${WORK_DIR}/results.txt
    OUTPUT_VARIABLE diff_out RESULT_VARIABLE diff_status)
  if(NOT diff_status EQUAL 0)
    message("results.txt differs:\n${diff_out}")
    list(APPEND failures results.txt)
  endif()
endif()

if(failures)
  message(FATAL_ERROR "example ${EXAMPLE_DIR} failed: ${failures}")
endif()
