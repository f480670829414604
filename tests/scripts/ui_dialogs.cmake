# Widget tests of the device-link and icon windows (the download dialog and the tool-bar
# download among them): their own executable, run offscreen. The serial assistant test drives a
# python3-serial host on a socat pseudo-terminal pair.
if(NOT TARGET tavo_ui)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(tavo_dialog_tests ${CMAKE_CURRENT_SOURCE_DIR}/ui/main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/dialogs/comdebug_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/dialogs/screenconfig_dialog_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/dialogs/icon_windows_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/dialogs/download_dialog_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/dialogs/simulator_dialog_test.cpp
  ${TAVO_TEST_PATHS})
target_include_directories(tavo_dialog_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavo_dialog_tests PRIVATE tavo_ui Qt6::Test GTest::gtest)
# The simulator window is compared with what `tavo simulate` paints.
add_dependencies(tavo_dialog_tests tavo)
gtest_discover_tests(tavo_dialog_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_TIMEOUT 60)
