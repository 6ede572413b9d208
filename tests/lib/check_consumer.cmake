# Installs the build into a scratch prefix and uses the library from there
# as another project would: found by find_package (shared and static) and
# by pkg-config, each program converting station PT1; then the Python
# module imported from the same prefix, when it was built.
# Run as: cmake -DBUILD_DIR= -DSCRATCH= -DCONSUMER= -DCXX= -DPYTHON=
#         -DPYTHON_DIR= -P check_consumer.cmake
set(expected "31n 460764.1033 5010844.4264\n")
set(prefix ${SCRATCH}/prefix)
file(REMOVE_RECURSE ${SCRATCH})

function(run what)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE out
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(expect_station what)
  run("${what}" ${ARGN})
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "${what}: '${output}', expected '${expected}'")
  endif()
  message("${what}: ${output}")
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# find_package, from a project outside the tree.
set(build ${SCRATCH}/consumer-build)
run("configuring the consumer" ${CMAKE_COMMAND} -S ${CONSUMER} -B ${build}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE=Release)
run("building the consumer" ${CMAKE_COMMAND} --build ${build} -j2)
expect_station("find_package, shared" ${build}/consumer)
expect_station("find_package, static" ${build}/consumer_static)
run("ldd" ldd ${build}/consumer)
if(NOT output MATCHES "libutmgeo3d\\.so\\.1 => ${prefix}/")
  message(FATAL_ERROR "the consumer does not load the installed library:\n"
                      "${output}")
endif()

# pkg-config, with the compiler alone.
file(GLOB_RECURSE pc_file ${prefix}/*/utmgeo3d.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run("pkg-config" pkg-config --cflags --libs utmgeo3d)
string(STRIP "${output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run("compiling with pkg-config's flags" ${CXX} -std=c++17
    ${CONSUMER}/main.cpp -o ${SCRATCH}/pc_consumer ${flags})
set(ENV{LD_LIBRARY_PATH} ${pc_dir}/..)
expect_station("pkg-config" ${SCRATCH}/pc_consumer)

if(PYTHON_DIR)
  set(ENV{PYTHONPATH} ${prefix}/${PYTHON_DIR})
  set(ENV{PYTHONDONTWRITEBYTECODE} 1)
  file(WRITE ${SCRATCH}/station.py
       "import utmgeo3d\n"
       "zone, north, e, n = utmgeo3d.to_utm(2.5, 45.25)\n"
       "print(f'{zone}{\"n\" if north else \"s\"} {e:.4f} {n:.4f}')\n")
  expect_station("import utmgeo3d" ${PYTHON} ${SCRATCH}/station.py)
endif()
