// CRC-32 a byte at a time from a table of the 256 byte values.
#include "base/crc32.h"

namespace {

struct CrcTable {
    std::uint32_t entries[256];

    constexpr CrcTable() : entries{} {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
    }
};

constexpr CrcTable table;

}  // namespace

std::uint32_t Crc32(const void* bytes, std::size_t size, std::uint32_t crc) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table.entries[(crc ^ p[i]) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}
