# Formats the manual page with every groff warning on and fails on any
# output: a warning, an unknown macro or a malformed escape.
if(NOT GROFF)
  message(FATAL_ERROR "groff not found: install it (Debian: groff-base) "
                      "and configure again")
endif()
execute_process(
  COMMAND ${GROFF} -t -ww -z -man ${PAGE}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "groff -t -ww -z -man ${PAGE} (status ${status}):\n${out}")
endif()
