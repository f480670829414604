# The layers of the core stay one-way: an include that goes up a layer fails (the order is written
# in layers.sh and the README's Layout); the script first checks itself on a planted include.
add_test(NAME core_layers
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/layers.sh --self-test ${CMAKE_SOURCE_DIR}/src/core)
