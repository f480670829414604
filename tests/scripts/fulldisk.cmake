# The command-line tool on a real full disk: a 2 MB tmpfs in a private mount namespace.
add_test(NAME full_disk COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fulldisk.sh $<TARGET_FILE:tavo>)
set_tests_properties(full_disk PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" SKIP_RETURN_CODE 77)
