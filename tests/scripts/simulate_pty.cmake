# `tavo simulate --port` on the default example project, driven by an independent python3-serial
# host on a socat pseudo-terminal pair.
add_test(NAME simulate_pty
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/simulator/simulate_pty_peer.py
    $<TARGET_FILE:tavo> ${CMAKE_SOURCE_DIR}/examples/Nordaxis480x272)
set_tests_properties(simulate_pty PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
