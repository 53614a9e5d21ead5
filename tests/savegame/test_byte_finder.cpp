/*
 * Tests the byte finders against fixed tables and then against the portable instruction set.
 * Find_Pair yields the index of the first byte of the first adjacent pair, or the span's size when
 * no pair is complete. Find_Crowded_Group works on whole 256-byte groups and yields the start of
 * the first group that, counted with the group before it, holds at least the wanted number of the
 * byte; failing that, it yields the end of the last whole group. Every check runs for each set
 * that Usable_Instruction_Sets yields.
 */
#include "byte_finder.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace savegame::byte_finder;
using fixtures::Bytes;

namespace {

std::string Name_Of(Instruction_Set set) {
    switch (set) {
    case Instruction_Set::Portable:
        return "portable";
    case Instruction_Set::Sse2:
        return "SSE2";
    case Instruction_Set::Avx2:
        return "AVX2";
    }
    // Reached only by a value outside the named cases.
    return "?";
}

// `size` filler bytes with `value` put at each of `positions` (0-based).
Bytes With(std::size_t size, std::initializer_list<std::size_t> positions, std::uint8_t value) {
    Bytes bytes(size, 0x11);
    for (const auto position : positions)
        bytes[position] = value;
    return bytes;
}

// `count` bytes 0x80 from index `from` on, every other byte.
Bytes With_80s(std::size_t size, std::size_t from, int count) {
    Bytes bytes(size, 0x11);
    for (int index = 0; index < count; ++index)
        bytes[from + 2 * std::size_t(index)] = 0x80;
    return bytes;
}

struct Finder_Case {
    const char* name;
    Bytes bytes;
    std::size_t expected;
};

TEST(FindPair, YieldsTheFirstByteOfTheFirstPair) {
    auto pair_at = [](std::size_t size, std::size_t index) {
        Bytes bytes(size, 0x11);
        bytes[index] = 0x58;
        bytes[index + 1] = 0x02;
        return bytes;
    };
    // With 130 bytes, a 0x58 at index 129 has no second byte after it, so that row expects 130,
    // the size, just as when there is no pair.
    const Finder_Case cases[] = {
        {"empty", {}, 0},
        {"at the start", pair_at(200, 0), 0},
        {"across the first 64 bytes' end", pair_at(200, 63), 63},
        {"in the last two bytes", pair_at(130, 128), 128},
        {"first byte last, no second", With(130, {129}, 0x58), 130},
        {"second byte before the first", {0x02, 0x58}, 2},
        {"first byte twice", {0x11, 0x58, 0x58, 0x02}, 2},
        {"two pairs",
         [] {
             Bytes bytes(300, 0x11);
             bytes[100] = bytes[250] = 0x58;
             bytes[101] = bytes[251] = 0x02;
             return bytes;
         }(),
         100},
    };
    for (const auto set : Usable_Instruction_Sets())
        for (const auto& row : cases)
            EXPECT_EQ(Find_Pair(row.bytes, 0x58, 0x02, set), row.expected)
                << row.name << ", " << Name_Of(set);
}

TEST(FindCrowdedGroup, YieldsTheFirstGroupThatHoldsEnoughWithTheOneBefore) {
    // Traces: 26 bytes from 300 on in 700 bytes never suffice, so the result is 512, the end of
    // two whole groups; 27 bytes from 500 on straddle the groups at 256 and 512, so 512 is the
    // first group that holds enough together with the one before.
    const Finder_Case cases[] = {
        {"shorter than a group", With_80s(255, 0, 100), 0},
        {"none: the end of the last whole group", With_80s(700, 300, 26), 512},
        {"all in the first group, which has none before it", With_80s(700, 0, 27), 256},
        {"all in the second group", With_80s(700, 256, 27), 256},
        {"across two groups", With_80s(900, 500, 27), 512},
        {"one short across two groups", With_80s(900, 500, 26), 768},
        {"crowded in the last whole group", With_80s(800, 700, 27), 512},
    };
    for (const auto set : Usable_Instruction_Sets())
        for (const auto& row : cases)
            EXPECT_EQ(Find_Crowded_Group(row.bytes, 0x80, 27, set), row.expected)
                << row.name << ", " << Name_Of(set);
}

// Random bytes of which about one in `rarity` is one of `common`.
Bytes Random_Bytes(std::mt19937& random, std::size_t size, const Bytes& common, int rarity) {
    // A rarity of 1 makes every byte common; otherwise a byte is common with a chance of 1 in
    // rarity, plus the chance that the uniform draw hits it.
    std::uniform_int_distribution<int> any(0, 255), roll(0, rarity - 1);
    std::uniform_int_distribution<std::size_t> pick(0, common.size() - 1);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = roll(random) == 0 ? common[pick(random)] : std::uint8_t(any(random));
    return bytes;
}

// Every instruction set agrees with the portable finders, at every alignment of the bytes.
TEST(ByteFinder, EveryInstructionSetAgreesWithThePortableOne) {
    // The fixed seed makes a failing round repeat; an offset of up to 63 shifts where the span
    // starts against the vector's storage, and sizes up to 1099 cover empty spans, partial groups
    // and several whole ones.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const auto size = std::size_t(random() % 1100);
        const auto offset = std::size_t(random() % 64);
        const int rarity = 1 + int(random() % 12);
        const Bytes pairs = Random_Bytes(random, size + offset, {0x58, 0x02}, rarity);
        const Bytes crowds = Random_Bytes(random, size + offset, {0x80}, rarity);
        const std::span<const std::uint8_t> pair_bytes = std::span(pairs).subspan(offset);
        const std::span<const std::uint8_t> crowd_bytes = std::span(crowds).subspan(offset);
        const int at_least = 1 + int(random() % 60);
        for (const auto set : Usable_Instruction_Sets()) {
            SCOPED_TRACE(Name_Of(set) + ", round " + std::to_string(round));
            // ASSERT stops at the first disagreement, which the trace names by set and round.
            ASSERT_EQ(Find_Pair(pair_bytes, 0x58, 0x02, set),
                      Find_Pair(pair_bytes, 0x58, 0x02, Instruction_Set::Portable));
            ASSERT_EQ(Find_Crowded_Group(crowd_bytes, 0x80, at_least, set),
                      Find_Crowded_Group(crowd_bytes, 0x80, at_least, Instruction_Set::Portable));
        }
    }
}

} // namespace
