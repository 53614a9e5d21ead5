#pragma once

#include "spielstand.h"

#include <cstdint>
#include <cstring>

namespace savegame {

// Moves the savegame over every byte up to the next `wanted`, or to the end of the file.
// A search that skips this way sees exactly what reading those bytes one by one would show
// it, as long as each of them would only end an attempt that has not begun.
inline void Skip_Until(Spielstand& spielstand, std::uint8_t wanted) {
    for (;;) {
        const auto bytes = spielstand.Buffered_Bytes();
        if (bytes.empty())
            return;
        const void* hit = std::memchr(bytes.data(), wanted, bytes.size());
        if (hit != nullptr) {
            spielstand.Skip_Buffered(static_cast<const std::uint8_t*>(hit) - bytes.data());
            return;
        }
        spielstand.Skip_Buffered(bytes.size());
    }
}

// Checks that a block of `length` bytes from `fundposition` can be named by positions and
// lies wholly inside the open file; the maximise writes nothing otherwise.
void Require_Block_Inside(const Spielstand& spielstand, const std::filesystem::path& path,
                          Position fundposition, int length);

// Positions cannot name a block that begins before the file or ends past the last position.
bool Block_Nameable(std::int64_t fundposition, int length);

} // namespace savegame
