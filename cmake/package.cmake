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
include(CPack)
