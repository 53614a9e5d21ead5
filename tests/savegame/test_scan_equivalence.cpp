#include "fixtures.h"
#include "hq_block.h"
#include "kaserne_block.h"
#include "literal_scan.h"

#include <gtest/gtest.h>

#include <random>

using namespace fixtures;

namespace {

// Bytes drawn mostly from the markers' own bytes, so that runs, fragments and odd pairings
// of them are common.
Bytes Marker_Soup(std::mt19937& random, std::size_t size, int percent_80) {
    static constexpr std::uint8_t marker_bytes[] = {0x58, 0x02, 0x00, 0x03};
    std::uniform_int_distribution<int> percent(0, 99), any(0, 255), pick(0, 3);
    Bytes bytes(size);
    for (auto& byte : bytes) {
        const int roll = percent(random);
        byte = roll < percent_80        ? 0x80
               : roll < percent_80 + 20 ? marker_bytes[pick(random)]
                                        : std::uint8_t(any(random));
    }
    return bytes;
}

// Whole markers sprinkled over filler, some cut by the end of the file.
Bytes Sprinkled_Markers(std::mt19937& random, std::size_t size) {
    Bytes bytes = Filler(size, 0x41);
    std::uniform_int_distribution<std::size_t> where(1, size);
    for (int marker = 0; marker < 6; ++marker) {
        Put_HQ_Marke(bytes, std::int64_t(where(random)), random() % 4 == 0 ? 0x80 : 0x3C);
        Put_Kaserne_Marke(bytes, std::int64_t(where(random)));
    }
    bytes.resize(size); // markers put near the end are cut off there
    return bytes;
}

struct Found {
    int hq = 0;
    int kaserne = 0;
};

// A small read buffer puts every marker across an edge; a large one lets the searches look at
// many bytes at once, in the byte finder's groups.
std::size_t Small_Buffer(unsigned seed) {
    return 1 + seed % Largest_Small_Buffer;
}
std::size_t Large_Buffer(unsigned seed) {
    static constexpr std::size_t sizes[] = {300, 1000,
                                            savegame::Spielstand::Default_Read_Buffer_Size};
    return sizes[seed % 3];
}

// Compares the core's searches with the literal ones over a random run of searches and seeks,
// after every step: the result, the next position and the end condition.
void Compare_Runs(const Bytes& bytes, std::size_t buffer_size, std::mt19937& random, int steps,
                  Found& found) {
    SCOPED_TRACE("read buffer of " + std::to_string(buffer_size) + " bytes");
    Temp_Dir dir;
    Write_File(dir / "spiel.sav", bytes);
    savegame::Spielstand fast(buffer_size);
    fast.Open_For_Reading(dir / "spiel.sav");
    literal::Model model(bytes);
    const auto size = std::int32_t(bytes.size());
    std::uniform_int_distribution<int> action(0, 9);
    std::uniform_int_distribution<std::int32_t> target(1, size + 3);

    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int choice = action(random);
        if (choice < 4) {
            const auto got = savegame::Find_Next_HQ_Block(fast);
            const auto want = literal::Find_Next_HQ_Block(model);
            ASSERT_EQ(got.has_value(), want.has_value());
            if (got) {
                ASSERT_EQ(got->Fundposition, want->fundposition);
                ASSERT_EQ(got->Counts, want->counts);
                ++found.hq;
            }
        } else if (choice < 8) {
            const auto got = savegame::Find_Next_Kaserne_Block(fast);
            const auto want = literal::Find_Next_Kaserne_Block(model);
            ASSERT_EQ(got.has_value(), want.has_value());
            if (got) {
                ASSERT_EQ(got->Fundposition, want->fundposition);
                ASSERT_EQ(got->Counts, want->counts);
                ++found.kaserne;
            }
        } else {
            const auto position = target(random);
            fast.Seek_Position(position);
            model.Seek_Position(position);
        }
        ASSERT_EQ(fast.Last_Read_Position(), model.Last_Read_Position());
        ASSERT_EQ(fast.At_End(), model.At_End());
    }
}

TEST(ScanEquivalence, RandomSmallFiles) {
    Found found;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto size = std::size_t(random() % 3000);
        const Bytes bytes = seed % 2 ? Marker_Soup(random, size, int(random() % 90))
                                     : Sprinkled_Markers(random, size + 1);
        for (const auto buffer_size : {Small_Buffer(seed), Large_Buffer(seed)}) {
            Compare_Runs(bytes, buffer_size, random, 60, found);
            if (HasFatalFailure())
                return;
        }
    }
    // The files must give the searches blocks to find, or the comparison proves little.
    EXPECT_GT(found.hq, 200);
    EXPECT_GT(found.kaserne, 200);
}

TEST(ScanEquivalence, MarkersAtTheFirstPositions) {
    for (std::int64_t position = 1; position <= 60; ++position) {
        SCOPED_TRACE("marker at " + std::to_string(position));
        std::mt19937 random{unsigned(position)};
        Bytes bytes = Filler(400, 0x41);
        Put_HQ_Marke(bytes, position);
        Put_Kaserne_Marke(bytes, position + 120);
        Found found;
        for (const auto buffer_size : {Small_Buffer(unsigned(position)), Large_Buffer(0)}) {
            Compare_Runs(bytes, buffer_size, random, 20, found);
            if (HasFatalFailure())
                return;
        }
    }
}

// Markers and blocks that straddle an edge of the read buffer must be found as anywhere else.
// Each marker lies a shift past an edge of its own (a multiple of the buffer's size, far enough
// from the others that none overlaps another). Read from the file's start, the shifts put each
// at every offset of a small buffer in turn, and around the edges of the normal one.
void Check_Markers_Across_Edges(std::size_t buffer, std::int64_t first_shift,
                                std::int64_t last_shift, std::int64_t step) {
    const auto edge = std::int64_t(buffer * (256 / buffer + 1));
    for (std::int64_t shift = first_shift; shift <= last_shift; shift += step) {
        SCOPED_TRACE("shift " + std::to_string(shift));
        std::mt19937 random{unsigned(shift + 100)};
        Bytes bytes = Filler(std::size_t(4 * edge + 200), 0x41);
        Put_HQ_Marke(bytes, edge + shift);
        Put_Kaserne_Marke(bytes, 2 * edge + shift);
        Put_HQ_Marke(bytes, 3 * edge + shift, 0x80);
        Put_Kaserne_Marke(bytes, 4 * edge - 40 + shift);
        Found found;
        Compare_Runs(bytes, buffer, random, 30, found);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(ScanEquivalence, MarkersAcrossTheReadBuffersEdges) {
    for (std::size_t buffer = 1; buffer <= Largest_Small_Buffer && !HasFatalFailure(); ++buffer)
        Check_Markers_Across_Edges(buffer, 0, std::int64_t(buffer) - 1, 1);
    Check_Markers_Across_Edges(savegame::Spielstand::Default_Read_Buffer_Size, -60, 60, 7);
}

} // namespace
