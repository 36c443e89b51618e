// CRC-32 (the polynomial 0xEDB88320, reflected, as zip and PNG use it).
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC of size bytes, carried on from the CRC of the bytes before them
// (0 to begin).
std::uint32_t Crc32(const void* bytes, std::size_t size, std::uint32_t crc = 0);
