# `tavo send` against an independent python3-serial host on a socat pseudo-terminal pair.
add_test(NAME serial_link_pty
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/device/serial_link_peer.py $<TARGET_FILE:tavo>)
set_tests_properties(serial_link_pty PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 90 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
