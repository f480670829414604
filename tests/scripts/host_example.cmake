# The host example of examples/host, built with the variable map of the example project and run
# against `tavo simulate` over a socat pty pair (tests/scripts/host_example.sh), with and
# without CRC. The map header must compile cleanly as C with -Wall -Werror -pedantic.
enable_language(C)
set(TAVO_HOST_DIR ${CMAKE_CURRENT_BINARY_DIR}/host)
set(TAVO_EXAMPLE_NX ${CMAKE_SOURCE_DIR}/examples/Nordaxis480x272/Nordaxis480x272.nx)
add_custom_command(OUTPUT ${TAVO_HOST_DIR}/nordaxis.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVO_HOST_DIR}
  COMMAND tavo variables ${TAVO_EXAMPLE_NX} --header=${TAVO_HOST_DIR}/nordaxis.h >/dev/null
  DEPENDS tavo ${TAVO_EXAMPLE_NX}
  COMMENT "Writing the example project's variable map")
add_executable(tavo_host_example ${CMAKE_SOURCE_DIR}/examples/host/host.c
  ${TAVO_HOST_DIR}/nordaxis.h)
target_include_directories(tavo_host_example PRIVATE ${TAVO_HOST_DIR})
target_compile_options(tavo_host_example PRIVATE -Werror -pedantic)
add_test(NAME host_example
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/host_example.sh $<TARGET_FILE:tavo>
    $<TARGET_FILE:tavo_host_example> ${CMAKE_SOURCE_DIR})
set_tests_properties(host_example PROPERTIES TIMEOUT 180 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
