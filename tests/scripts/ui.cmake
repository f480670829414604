# The studio's widget tests are their own executable; they need the widgets library.
if(TARGET tavo_ui)
  add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/ui ${CMAKE_CURRENT_BINARY_DIR}/ui)
endif()
