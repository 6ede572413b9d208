# Installation and packaging: the program, its manual page, the licence,
# the changelog and the examples; a Debian package with `cpack -G DEB` in a
# build folder.

set(UTMGEO3D_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/utmgeo3d)

# The manual page and the changelog are installed compressed, as Debian
# installs them; -n keeps the name and time out of the archive, so the same
# text always gives the same bytes.
find_program(UTMGEO3D_GZIP gzip REQUIRED)
function(utmgeo3d_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${UTMGEO3D_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
endfunction()
set(man_gz ${PROJECT_BINARY_DIR}/utmgeo3d.1.gz)
set(changelog_gz ${PROJECT_BINARY_DIR}/changelog.gz)
utmgeo3d_gzip(${PROJECT_SOURCE_DIR}/docs/utmgeo3d.1 ${man_gz})
utmgeo3d_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog_gz})
add_custom_target(compressed_docs ALL DEPENDS ${man_gz} ${changelog_gz})

install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog_gz} ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${UTMGEO3D_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${UTMGEO3D_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME utmgeo3d)
set(CPACK_PACKAGE_VENDOR "utmgeo3d developers")
set(CPACK_PACKAGE_CONTACT "utmgeo3d developers <utmgeo3d@example.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "convert survey stations between UTM, geographic and geocentric coordinates")
set(CPACK_PACKAGE_DESCRIPTION
    "utmgeo3d converts survey stations on the WGS 84 ellipsoid between UTM
grid coordinates, geographic coordinates (grads, decimal degrees, degrees,
minutes and seconds) and geocentric X, Y, Z, through a fixed dialog at the
keyboard or from a data file, writing fixed-width result records.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The program goes into the package without its symbols.
set(CPACK_STRIP_FILES ON)
find_program(UTMGEO3D_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(UTMGEO3D_DPKG_SHLIBDEPS)
  # The dependencies, with their versions, read from the program itself.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgeographiclib23")
endif()
# One package per component: the program's (installed without a
# component), the shared library named by its SONAME (runtime), the
# headers, static library, CMake and pkg-config files (dev), and the
# Python module (python) where it is built.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified runtime dev)
if(UTMGEO3D_PYTHON_MODULE)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()
set(lib_package libutmgeo3d${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME utmgeo3d)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${lib_package})
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libutmgeo3d-dev)
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-utmgeo3d)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "utmgeo3d's conversions as a C++ library: runtime
The shared library of utmgeo3d: survey stations on WGS 84 between UTM
(and UPS, MGRS), geographic and geocentric coordinates, by the program's
own formulas or the exact method, one station or arrays of them.")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "utmgeo3d's conversions as a C++ library: development files
The headers, the static library, and the CMake package and pkg-config
files of libutmgeo3d, for find_package(utmgeo3d) or pkg-config.")
set(CPACK_COMPONENT_PYTHON_DESCRIPTION
    "utmgeo3d's conversions for Python 3 and numpy
The utmgeo3d module: numpy arrays of survey stations between UTM (and
UPS, MGRS), geographic and geocentric coordinates, bit for bit as the
utmgeo3d program, on several threads.")
set(CPACK_COMPONENT_UNSPECIFIED_DESCRIPTION
    "${CPACK_PACKAGE_DESCRIPTION}")
# ldconfig runs by trigger, as Debian asks, not from maintainer scripts:
# scripts of our own keep CPack from writing its calls to it.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/library/triggers
    ${PROJECT_SOURCE_DIR}/packaging/library/postinst
    ${PROJECT_SOURCE_DIR}/packaging/library/postrm)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "${lib_package} (= ${PROJECT_VERSION}), libgeographiclib-dev")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3, python3-numpy")
# Each package carries its own copyright and changelog where Debian looks.
foreach(component runtime dev python)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${changelog_gz} ${PROJECT_SOURCE_DIR}/packaging/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
include(CPack)
