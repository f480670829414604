#pragma once

#include <cstdint>

namespace tavo {

// The tool's version in hexadecimal fields (4.3 of 2017-10-19), written into project files and
// combined configuration files.
constexpr std::uint32_t kVersionNumber = 0x43171019;

} // namespace tavo
