# What keeps the quick commands' start-up short: `tavo` loads no Qt library at all, tavo-quick
# no Qt Gui (nor the libraries behind it).
add_test(NAME cli_program_libraries
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/cli_programs.sh $<TARGET_FILE:tavo>
    $<TARGET_FILE:tavo-quick>)
