#pragma once

#include "spielstand.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace savegame {

// Layout of an HQ stock: 16 little-endian counts, 55 bytes before a marker of 27 byte
// pairs whose first byte is 0x80.
namespace HQ_Layout {
inline constexpr std::uint8_t Marke_Byte = 0x80;
inline constexpr int Marke_Pairs = 27;
inline constexpr int Block_Counts = 16;
inline constexpr Position Block_Before_Marke = 55;
// From the block's first byte to the marker's last byte, where the next search resumes.
inline constexpr Position Resume_Distance = 108;
inline constexpr std::int16_t Patch_Value = 10000;
} // namespace HQ_Layout

struct HQ_Block {
    Position Fundposition = 0;
    // Counts 1 to 5: trunks, stones, planks, iron ore, gold.
    std::array<std::uint16_t, 5> Counts{};
};

// Scans forward from the current position to the next HQ marker. Found: the savegame is at
// the marker's last byte. Not found: the end condition holds.
std::optional<HQ_Block> Find_Next_HQ_Block(Spielstand& spielstand);

// Writes 10000 into all 16 counts of the block at fundposition of the savegame at path and
// leaves it open for reading at the block's resume point. Writes nothing, and throws, if the
// file is missing or no regular file, or if the block and its marker do not lie wholly inside
// it, or the marker's 0x80 bytes no longer stand where the search found them.
void Maximise_HQ_Block(Spielstand& spielstand, const std::filesystem::path& path,
                       Position fundposition);

} // namespace savegame
