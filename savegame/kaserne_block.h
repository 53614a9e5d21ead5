#pragma once

#include "spielstand.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace savegame {

// Layout of a barracks stock: 11 one-byte counts, 37 bytes after the marker 58 02 00 03.
namespace Kaserne_Layout {
inline constexpr std::array<std::uint8_t, 4> Marke{0x58, 0x02, 0x00, 0x03};
inline constexpr int Block_Counts = 11;
// From the marker's last byte to the block's first byte.
inline constexpr Position Block_After_Marke_End = 34;
inline constexpr std::uint8_t Patch_Value = 240;
} // namespace Kaserne_Layout

struct Kaserne_Block {
    Position Fundposition = 0;
    // Counts 1 to 5: wooden shields, steel shields, leather armour, steel armour, axes.
    std::array<std::uint8_t, 5> Counts{};
};

// Scans forward from the current position to the next barracks marker whose block lies wholly
// inside the file. Found: the savegame is at the byte after the marker. Not found: the end
// condition holds.
std::optional<Kaserne_Block> Find_Next_Kaserne_Block(Spielstand& spielstand);

// Writes 240 into all 11 counts of the block at fundposition of the savegame at path and
// leaves it open for reading at position 1. Writes nothing, and throws, if the file is missing
// or no regular file, or if the block does not lie wholly inside it or the marker no longer
// stands 37 bytes before it.
void Maximise_Kaserne_Block(Spielstand& spielstand, const std::filesystem::path& path,
                            Position fundposition);

} // namespace savegame
