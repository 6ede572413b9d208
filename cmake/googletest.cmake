# GoogleTest and GoogleMock for the test suite.
#
# Taken from the installed packages when CMake finds them (Debian's
# libgtest-dev and libgmock-dev); otherwise built here, as part of the
# project, from the sources that Debian's `googletest` package installs
# under /usr/src/googletest. Nothing is downloaded. UTMGEO3D_GOOGLETEST_SOURCE
# names another source tree of the same layout.

set(UTMGEO3D_GOOGLETEST_SOURCE /usr/src/googletest
    CACHE PATH "GoogleTest sources, used when no installed GTest is found")

find_package(GTest QUIET)
if(GTest_FOUND AND TARGET GTest::gtest_main AND TARGET GTest::gmock)
  message(STATUS "GoogleTest: installed package")
  return()
endif()

if(NOT EXISTS ${UTMGEO3D_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR
    "The tests need GoogleTest and GoogleMock, and neither an installed "
    "package nor the sources were found. On Debian install them with\n"
    "  apt-get install libgtest-dev libgmock-dev\n"
    "or the sources alone with\n"
    "  apt-get install googletest\n"
    "(or set UTMGEO3D_GOOGLETEST_SOURCE to a googletest source tree), or "
    "configure with -DUTMGEO3D_TESTS=OFF to build the program alone.")
endif()

message(STATUS "GoogleTest: built from ${UTMGEO3D_GOOGLETEST_SOURCE}")
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${UTMGEO3D_GOOGLETEST_SOURCE}
                 ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  # GoogleTest's warnings are not ours to fix: its sources build quietly,
  # and its headers are system headers to our tests, as the installed
  # package's are.
  target_compile_options(${lib} PRIVATE -w)
  get_target_property(include_dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${lib} PROPERTIES
                        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${include_dirs}")
  # The names the installed package gives its targets.
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
