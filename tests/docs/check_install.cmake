# Installs the build into a scratch prefix, checks that the program, the
# compressed manual page, the licence, the changelog and the examples are
# there, and converts station PT1 (decimal degrees
# 2.5 45.25 100, zone 31) at the keyboard with the installed program. Its
# whole console output is PT1's, written out below from the worked
# station; each line sits in quotes so that its trailing blank stays.
# Then it runs an installed example the way examples/README.md tells a
# user to: the folder copied somewhere writable, the installed program run
# in the copy.

set(answers "1\n31\nGEO\nPT1\n2\n2.5 45.25 100\n0\n")
set(expected "")
foreach(line
    " Transformation UTM - Geographic - 3D "
    " Saisie clavier (1) ou fichier (2) : "
    " Fuseau (0 = assistance) : "
    " Input UTM, GEO or TRD : "
    " Station name (8 characters max) : "
    " Ellipsoidic coordinates : "
    "   North and East : positives "
    "   South and West : negatives "
    " Grades : 1 - Degr.dec.: 2 - Deg.Mn.Sec.: 3  : "
    " LON, LAT, Alt. (Deg. dec.) : "
    " -- UTM coordinates :"
    "        460764.1033     5010844.4264         100.0000"
    " -- Tridim coordinates :"
    "       4493691.4682      196198.8066     4507022.4442"
    " End: 0 - Other conversion: 1 ")
  string(APPEND expected "${line}\n")
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  OUTPUT_VARIABLE install_out
  ERROR_VARIABLE install_out
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${install_out}")
endif()

set(program ${PREFIX}/${BINDIR}/utmgeo3d)
set(page ${PREFIX}/${MANDIR}/man1/utmgeo3d.1.gz)
set(docs ${PREFIX}/${DOCDIR})
foreach(path ${program} ${page} ${docs}/copyright ${docs}/changelog.gz
        ${docs}/examples/utm/answers)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "not installed: ${path}\n${install_out}")
  endif()
endforeach()

file(WRITE ${PREFIX}/answers "${answers}")
file(WRITE ${PREFIX}/expected "${expected}")
execute_process(
  COMMAND ${program}
  INPUT_FILE ${PREFIX}/answers
  OUTPUT_FILE ${PREFIX}/stdout
  ERROR_VARIABLE stderr_text
  RESULT_VARIABLE status
  TIMEOUT 30)
if(NOT status EQUAL 0 OR NOT stderr_text STREQUAL "")
  message(FATAL_ERROR "installed program: status ${status}, standard error:\n"
                      "${stderr_text}")
endif()
execute_process(
  COMMAND diff -u --label expected/stdout --label actual/stdout
          ${PREFIX}/expected ${PREFIX}/stdout
  OUTPUT_VARIABLE diff_out RESULT_VARIABLE diff_status)
if(NOT diff_status EQUAL 0)
  message(FATAL_ERROR "installed program, standard output differs:\n"
                      "${diff_out}")
endif()

# The copy's result file is removed first, so that only the run can bring
# it back.
set(example_copy ${PREFIX}/utm-example)
file(COPY ${docs}/examples/utm/ DESTINATION ${example_copy})
file(REMOVE ${example_copy}/results.txt)
execute_process(
  COMMAND ${program}
  WORKING_DIRECTORY ${example_copy}
  INPUT_FILE ${example_copy}/answers
  OUTPUT_QUIET
  ERROR_VARIABLE stderr_text
  RESULT_VARIABLE status
  TIMEOUT 30)
if(NOT status EQUAL 0 OR NOT stderr_text STREQUAL "")
  message(FATAL_ERROR "installed example: status ${status}, standard error:\n"
                      "${stderr_text}")
endif()
execute_process(
  COMMAND diff -u --label expected/results.txt --label actual/results.txt
          ${docs}/examples/utm/results.txt ${example_copy}/results.txt
  OUTPUT_VARIABLE diff_out ERROR_VARIABLE diff_out RESULT_VARIABLE diff_status)
if(NOT diff_status EQUAL 0)
  message(FATAL_ERROR "installed example, result file differs:\n${diff_out}")
endif()
