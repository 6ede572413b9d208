# Holds every #include "..." under ${SOURCE_DIR}/src to the direction the
# libraries are linked in:
#   geodesy           geodesy only
#   globe             globe and geodesy (the zone rules and GeographicLib's
#                     exact method, UPS and MGRS)
#   textio/units      units only
#   textio/read       read and units
#   textio/fields     fields and units (the fast-path switch, units/fast_paths.h)
#   textio (io)       the front door: any of textio
#   pipeline          the ordered map's core: pipeline only
#   pipeline plan     the program's plan for it (program_plan): pipeline,
#                     and the system calls and memory handling of
#                     textio/units
#   forms             forms, geodesy, textio/fields (the angle forms and
#                     record layouts both front ends share)
#   dialog            dialog, forms, geodesy, pipeline, and textio through its
#                     front door
#   convert           convert, forms, geodesy, globe, the library's value
#                     types and its steps (utmgeo3d/, lib/solve.h),
#                     textio/fields, the UTF-8 cut of textio/read, pipeline,
#                     the system calls, thread count and signal actions of
#                     textio/units: never the dialog, as the dialog never
#                     includes convert
#   lib               the library API: lib, its public headers (utmgeo3d/),
#                     geodesy, globe, the angle forms and the ordered map's
#                     core; never a front end, nor the program's plan
#   main.cpp          anything
#   command_line      the entry's options (--help, --version): itself, and
#                     the system calls of textio/units for its writes
# A file in a folder with no rule, or an include no rule allows, fails.
# Run as: cmake -DSOURCE_DIR=<tree> -P check_includes.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(front "textio/[^/]+\\.h")
# Each rule: the folder under src/ (a regular expression over the file's
# path) and the includes it may use.
set(rule_names geodesy globe units read fields textio pipeline_plan pipeline
               forms dialog convert lib main command_line)
set(geodesy_path "^geodesy/[^/]+$")
set(geodesy_allow "^geodesy/")
set(globe_path "^globe/[^/]+$")
set(globe_allow "^(globe|geodesy)/")
set(units_path "^textio/units/[^/]+$")
set(units_allow "^textio/units/")
set(read_path "^textio/read/[^/]+$")
set(read_allow "^textio/(read|units)/")
set(fields_path "^textio/fields/[^/]+$")
set(fields_allow "^textio/(fields|units)/")
set(textio_path "^textio/[^/]+$")
set(textio_allow "^textio/")
set(pipeline_plan_path "^pipeline/program_plan\\.(h|cpp)$")
set(pipeline_plan_allow
    "^(pipeline/|textio/units/system_calls\\.h$|textio/units/memory\\.h$)")
set(pipeline_path "^pipeline/[^/]+$")
set(pipeline_allow "^pipeline/")
set(forms_path "^forms/[^/]+$")
set(forms_allow "^(forms/|geodesy/|textio/fields/)")
set(dialog_path "^dialog/[^/]+$")
set(dialog_allow "^(dialog/|forms/|geodesy/|pipeline/|${front}$)")
set(convert_path "^convert/[^/]+$")
set(convert_allow
    "^(convert/|forms/|geodesy/|globe/|utmgeo3d/|lib/solve\\.h$|pipeline/|textio/fields/|textio/read/utf8\\.h$|textio/units/system_calls\\.h$|textio/units/thread_count\\.h$|textio/units/signals\\.h$)")
set(lib_path "^lib/[^/]+$")
set(lib_allow
    "^(lib/|utmgeo3d/|geodesy/|globe/|forms/angles\\.h$|pipeline/(ordered_map|helpers)\\.h$)")
set(main_path "^main\\.cpp$")
set(main_allow ".")
set(command_line_path "^command_line\\.(h|cpp)$")
set(command_line_allow "^(command_line\\.h|textio/units/system_calls\\.h)$")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT files)
set(wrong 0)
set(checked 0)
foreach(file ${files})
  set(allow "")
  foreach(rule ${rule_names})
    if(file MATCHES "${${rule}_path}")
      set(allow "${${rule}_allow}")
      break()
    endif()
  endforeach()
  if(allow STREQUAL "")
    message("src/${file}: in no room of the map")
    math(EXPR wrong "${wrong} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "^#include \"")
  foreach(line ${lines})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    math(EXPR checked "${checked} + 1")
    if(NOT included MATCHES "${allow}")
      message("src/${file}: includes ${included} against the direction")
      math(EXPR wrong "${wrong} + 1")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no includes found under ${SOURCE_DIR}/src")
endif()
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) against the direction")
endif()
message("${checked} includes follow the direction")
