#pragma once

#include "spielstand.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace savegame {

// Writes the index of each byte of `bytes` that equals `value` into `indices`, in ascending
// order, and yields how many there are. `indices` must have room for bytes.size() entries.
// Comparing many bytes at once is what lets a search keep pace with plainly reading the file.
std::size_t Find_All_Equal(std::span<const std::uint8_t> bytes, std::uint8_t value,
                           std::uint32_t* indices);

// Calls visit(index) for each index of `bytes` that holds `value`, in ascending order, until
// visit returns false. `bytes` holds at most 4 GiB.
template <typename Visit>
void For_Each_Equal(std::span<const std::uint8_t> bytes, std::uint8_t value, Visit visit) {
    thread_local std::vector<std::uint32_t> indices;
    if (indices.size() < bytes.size())
        indices.resize(bytes.size());
    const auto count = Find_All_Equal(bytes, value, indices.data());
    for (std::size_t at = 0; at < count; ++at)
        if (!visit(std::size_t{indices[at]}))
            return;
}

// Reads on from the current position as the HQ pair count does, up to the first byte of the
// pair that completes 27 pairs, and yields that byte's position; the savegame is then right
// after it. Nothing: the end of the file, with the end condition set.
std::optional<std::int64_t> Scan_To_HQ_Marke_End(Spielstand& spielstand);

// Reads on from the current position as the barracks search does, through the first complete
// marker. Yields whether it found one; if not, the end condition is set.
bool Scan_Through_Kaserne_Marke(Spielstand& spielstand);

} // namespace savegame
