# Widget tests of the project tools (import, variable view, resolution setting, rotation, the
# font and audio lists): their own executable, run offscreen.
if(NOT TARGET tavo_ui)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Test)
file(GLOB TAVO_PROJECT_DIALOG_TESTS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/projecttools/*.cpp)
add_executable(tavo_project_dialog_tests ${CMAKE_CURRENT_SOURCE_DIR}/ui/main.cpp
  ${TAVO_PROJECT_DIALOG_TESTS} ${TAVO_TEST_PATHS})
target_include_directories(tavo_project_dialog_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavo_project_dialog_tests PRIVATE tavo_ui Qt6::Test GTest::gtest)
gtest_discover_tests(tavo_project_dialog_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_TIMEOUT 60)
