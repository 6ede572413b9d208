# Runs the program on one transcript case and compares what it did with
# what the case expects.
#
# A case folder holds:
#   what             one line: what the case shows
#   args             command-line arguments, one per line (absent: none)
#   stdin            the bytes fed to standard input (a folder: standard
#                    input is that folder)
#   files/           files laid in the working folder before the run
#   stdout           the exact standard output expected
#   stdout_to        instead of stdout: a path standard output goes to,
#                    such as a device, and is not compared (relative: in
#                    the working folder)
#   nodes            character devices made in the working folder before
#                    the run, one per line: NAME MAJOR MINOR
#   stderr           one regular expression per line of standard error
#                    (absent: standard error must be empty)
#   status           the exit status expected (absent: 0)
#   expected_files/  files that must exist afterwards, byte for byte
#   absent_files     names that must not exist afterwards, one per line

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(EXISTS ${CASE_DIR}/files)
  file(COPY ${CASE_DIR}/files/ DESTINATION ${WORK_DIR})
endif()

set(args "")
if(EXISTS ${CASE_DIR}/args)
  file(STRINGS ${CASE_DIR}/args args)
endif()

if(EXISTS ${CASE_DIR}/nodes)
  file(STRINGS ${CASE_DIR}/nodes nodes)
  foreach(node ${nodes})
    separate_arguments(node)
    list(GET node 0 node_name)
    list(GET node 1 node_major)
    list(GET node 2 node_minor)
    execute_process(COMMAND mknod ${node_name} c ${node_major} ${node_minor}
                    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE mknod_status)
    if(NOT mknod_status EQUAL 0)
      message(FATAL_ERROR "cannot make the device node ${node}")
    endif()
  endforeach()
endif()

set(stdout_path ${WORK_DIR}/.stdout)
if(EXISTS ${CASE_DIR}/stdout_to)
  file(STRINGS ${CASE_DIR}/stdout_to stdout_path LIMIT_COUNT 1)
  if(NOT IS_ABSOLUTE ${stdout_path})
    set(stdout_path ${WORK_DIR}/${stdout_path})
  endif()
endif()

execute_process(
  COMMAND ${PROGRAM} ${args}
  WORKING_DIRECTORY ${WORK_DIR}
  INPUT_FILE ${CASE_DIR}/stdin
  OUTPUT_FILE ${stdout_path}
  ERROR_FILE ${WORK_DIR}/.stderr
  RESULT_VARIABLE status
  TIMEOUT 30)

set(failures "")

function(compare expected actual label)
  execute_process(COMMAND diff -u --label expected/${label} --label actual/${label}
                          ${expected} ${actual}
                  OUTPUT_VARIABLE diff_out RESULT_VARIABLE diff_status)
  if(NOT diff_status EQUAL 0)
    message("${label} differs:\n${diff_out}")
    set(failures "${failures} ${label}" PARENT_SCOPE)
  endif()
endfunction()

if(NOT EXISTS ${CASE_DIR}/stdout_to)
  compare(${CASE_DIR}/stdout ${WORK_DIR}/.stdout stdout)
endif()

set(expected_status 0)
if(EXISTS ${CASE_DIR}/status)
  file(STRINGS ${CASE_DIR}/status expected_status LIMIT_COUNT 1)
endif()
if(NOT "${status}" STREQUAL "${expected_status}")
  message("exit status: expected ${expected_status}, got ${status}")
  set(failures "${failures} status")
endif()

file(READ ${WORK_DIR}/.stderr stderr_text)
set(patterns "")
if(EXISTS ${CASE_DIR}/stderr)
  file(STRINGS ${CASE_DIR}/stderr patterns)
endif()
string(REGEX REPLACE "\n$" "" stderr_text "${stderr_text}")
if(stderr_text STREQUAL "")
  set(stderr_lines "")
else()
  string(REPLACE ";" "\\;" stderr_text "${stderr_text}")
  string(REPLACE "\n" ";" stderr_lines "${stderr_text}")
endif()
list(LENGTH patterns pattern_count)
list(LENGTH stderr_lines line_count)
if(NOT pattern_count EQUAL line_count)
  message("stderr: expected ${pattern_count} lines, got ${line_count}:\n${stderr_text}")
  set(failures "${failures} stderr")
else()
  foreach(i RANGE 1 ${pattern_count})
    if(i GREATER pattern_count)
      break()
    endif()
    math(EXPR index "${i} - 1")
    list(GET patterns ${index} pattern)
    list(GET stderr_lines ${index} line)
    if(NOT line MATCHES "^${pattern}$")
      message("stderr line ${i} does not match\n  pattern: ${pattern}\n  line:    ${line}")
      set(failures "${failures} stderr")
    endif()
  endforeach()
endif()

if(EXISTS ${CASE_DIR}/expected_files)
  file(GLOB expected_files RELATIVE ${CASE_DIR}/expected_files
       ${CASE_DIR}/expected_files/*)
  foreach(name ${expected_files})
    if(NOT EXISTS ${WORK_DIR}/${name})
      message("file ${name} was expected but does not exist")
      set(failures "${failures} ${name}")
    else()
      compare(${CASE_DIR}/expected_files/${name} ${WORK_DIR}/${name} ${name})
    endif()
  endforeach()
endif()

if(EXISTS ${CASE_DIR}/absent_files)
  file(STRINGS ${CASE_DIR}/absent_files absent)
  foreach(name ${absent})
    if(EXISTS ${WORK_DIR}/${name})
      message("file ${name} should not exist")
      set(failures "${failures} ${name}")
    endif()
  endforeach()
endif()

if(failures)
  file(READ ${CASE_DIR}/what what)
  message(FATAL_ERROR "case failed (${what}):${failures}")
endif()
