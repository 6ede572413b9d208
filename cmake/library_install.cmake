# Installing the library: the shared library (runtime component), the
# headers, the static library, the CMake package and the pkg-config file
# (dev component), so that another project finds it with
# find_package(utmgeo3d) or pkg-config --cflags --libs utmgeo3d.
include(CMakePackageConfigHelpers)

set(UTMGEO3D_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/utmgeo3d)

install(TARGETS utmgeo3d_shared utmgeo3d_static
        EXPORT utmgeo3dTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
                COMPONENT runtime NAMELINK_COMPONENT dev
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/utmgeo3d
                  ${UTMGEO3D_GENERATED_INCLUDE}/utmgeo3d
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev
        FILES_MATCHING PATTERN "*.h")
install(EXPORT utmgeo3dTargets NAMESPACE utmgeo3d::
        DESTINATION ${UTMGEO3D_CMAKEDIR} COMPONENT dev)

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/utmgeo3dConfig.cmake.in
  ${PROJECT_BINARY_DIR}/utmgeo3dConfig.cmake
  INSTALL_DESTINATION ${UTMGEO3D_CMAKEDIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/utmgeo3dConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/utmgeo3dConfig.cmake
              ${PROJECT_BINARY_DIR}/utmgeo3dConfigVersion.cmake
        DESTINATION ${UTMGEO3D_CMAKEDIR} COMPONENT dev)

# The pkg-config file names its folders from ${prefix}, so that a tree
# installed with --prefix elsewhere is found where it lies.
file(RELATIVE_PATH UTMGEO3D_PC_TO_PREFIX
     /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/utmgeo3d.pc.in
               ${PROJECT_BINARY_DIR}/utmgeo3d.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/utmgeo3d.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
