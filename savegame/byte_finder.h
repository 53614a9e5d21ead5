#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The searches' first look at a piece of the savegame: many bytes compared at once, so that a
// search keeps pace with plainly reading the file. Each finder only narrows down where a marker
// can stand; the searches then look there byte by byte.
namespace savegame::byte_finder {

// The instruction sets the finders come in. Each yields the same results; the best one that the
// processor runs is chosen once, at the first call.
enum class Instruction_Set { Portable, Sse2, Avx2 };

// The sets this processor runs, the portable one first.
std::vector<Instruction_Set> Usable_Instruction_Sets();

inline constexpr std::size_t Group_Size = 256;

// Cuts `bytes` into groups of Group_Size bytes from its first byte on and yields the start of the
// first group, from the second on, that together with the group before it holds at least
// `at_least` bytes equal to `value`. None: the end of the last whole group.
std::size_t Find_Crowded_Group(std::span<const std::uint8_t> bytes, std::uint8_t value,
                               int at_least);
std::size_t Find_Crowded_Group(std::span<const std::uint8_t> bytes, std::uint8_t value,
                               int at_least, Instruction_Set set);

// The index of the first byte equal to `first` that the byte `second` follows; bytes.size() if
// there is none.
std::size_t Find_Pair(std::span<const std::uint8_t> bytes, std::uint8_t first, std::uint8_t second);
std::size_t Find_Pair(std::span<const std::uint8_t> bytes, std::uint8_t first, std::uint8_t second,
                      Instruction_Set set);

} // namespace savegame::byte_finder
