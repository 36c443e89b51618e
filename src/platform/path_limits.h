// The longest file path, in bytes with its closing NUL, that the file layer
// and its backends keep in their own buffers.
#pragma once

#include <cstdint>

constexpr std::uint32_t MaxPathBytes = 4096;
