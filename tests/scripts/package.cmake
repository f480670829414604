# The Debian package: installs, runs and integrates with the desktop.
if(TARGET tavo-studio)
  add_test(NAME debian_package
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(debian_package PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
