/*
 * Tests the HQ block search and maximise on savegames built from Filler bytes, written to a
 * temporary directory and opened for reading. In every expected row a marker put at position p
 * yields the block at p - 55, and the next search resumes at p + 53: a marker at 200 gives 145 and
 * 253. The scan cases run successive searches from a start position. The maximise fixture patches
 * a block on disk, then checks which bytes changed and where the search goes on.
 */
#include "fixtures.h"
#include "hq_block.h"
#include "savegame_error.h"
#include "scan_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace savegame;
using namespace fixtures;
using namespace scan_cases;

namespace {

class HQScan : public ::testing::TestWithParam<Scan_Case> {};

TEST_P(HQScan, FindsTheBlocksInOrder) {
    Check(GetParam(), Find_Next_HQ_Block);
}

// The ten bytes at 145 are the five little-endian words 300, 100, 50, 10 and 0 that
// WorkedExampleCounts expects.
Bytes Worked_Example() {
    Bytes bytes = Filler(300);
    Put_HQ_Marke(bytes, 200);
    Put(bytes, 145, {0x2C, 0x01, 0x64, 0x00, 0x32, 0x00, 0x0A, 0x00, 0x00, 0x00});
    return bytes;
}

// A run of 0x80 bytes from position 101, closed by the given byte; with 53 of them the block is
// expected at 46, which is 101 - 55.
Bytes Run_Of_80(int length, std::uint8_t after) {
    Bytes bytes = Filler(100);
    Put(bytes, 101, Bytes(std::size_t(length), 0x80));
    Put(bytes, 101 + length, {after, 0x11, 0x11});
    return bytes;
}

// Each row gives the bytes, a start position and, per search in turn, the expected block, the
// position after it and the end flag; a start past the 500-byte file stays at 600000 instead of
// moving to the end.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HQScan,
    ::testing::Values(
        Scan_Case{"WorkedExample",
                  Worked_Example,
                  100,
                  {{145, 253, false}, {std::nullopt, past_the_end, true}}},
        Scan_Case{"NoMarker", [] { return Filler(500); }, 1, {{std::nullopt, past_the_end, true}}},
        Scan_Case{"StartPastTheEnd",
                  [] { return Filler(500); },
                  600000,
                  {{std::nullopt, 600000, true}, {std::nullopt, 600000, true}}},
        Scan_Case{"MarkerAt56GivesPosition1",
                  [] {
                      Bytes bytes = Filler(200);
                      // 56 is the first marker position whose block, at 56 - 55 = 1, still begins
                      // inside the file.
                      Put_HQ_Marke(bytes, 56);
                      return bytes;
                  },
                  1,
                  {{1, 109, false}}},
        Scan_Case{"MarkerBeforePosition56IsSkipped",
                  [] {
                      Bytes bytes = Filler(400);
                      // This marker would put its block at 0, before the first byte, so the search
                      // passes it and finds 245 from the marker at 300.
                      Put_HQ_Marke(bytes, 55);
                      Put_HQ_Marke(bytes, 300);
                      return bytes;
                  },
                  1,
                  {{245, 353, false}}},
        Scan_Case{"TwoSearchesNeverYieldTheSameBlock",
                  [] {
                      Bytes bytes = Filler(1000);
                      Put_HQ_Marke(bytes, 200);
                      Put_HQ_Marke(bytes, 600);
                      return bytes;
                  },
                  1,
                  {{145, 253, false}, {545, 653, false}, {std::nullopt, past_the_end, true}}},
        Scan_Case{"BackToBackMarkers",
                  [] {
                      Bytes bytes = Filler(600);
                      Put_HQ_Marke(bytes, 200);
                      // The second marker starts one position past the 253 where the first search
                      // stopped, and its block at 199 is still found.
                      Put_HQ_Marke(bytes, 254);
                      return bytes;
                  },
                  1,
                  {{145, 253, false}, {199, 307, false}}},
        // The first marker ends on 0x80, which pairs with the second marker's first 0x80:
        // only 26 pairs are counted unless one more 0x80 follows.
        Scan_Case{"BackToBackAfterA80EndsWithoutAFollowing80",
                  [] {
                      Bytes bytes = Filler(600);
                      Put_HQ_Marke(bytes, 200, 0x80);
                      Put_HQ_Marke(bytes, 254);
                      return bytes;
                  },
                  1,
                  {{145, 253, false}, {std::nullopt, past_the_end, true}}},
        Scan_Case{"BackToBackAfterA80EndsWithAFollowing80",
                  [] {
                      Bytes bytes = Filler(600);
                      Put_HQ_Marke(bytes, 200, 0x80);
                      Put_HQ_Marke(bytes, 254);
                      // With one more 0x80 at 308 the second search completes, finding the block
                      // at 201 with resume 309 rather than at 199.
                      Put(bytes, 308, {0x80, 0x11});
                      return bytes;
                  },
                  1,
                  {{145, 253, false}, {201, 309, false}}},
        Scan_Case{
            "RunOf53BytesOf80IsAMarker", [] { return Run_Of_80(53, 0x11); }, 1, {{46, 154, false}}},
        Scan_Case{"RunOf52BytesOf80IsNone",
                  [] { return Run_Of_80(52, 0x11); },
                  1,
                  {{std::nullopt, past_the_end, true}}},
        // The 27th 0x80 is the file's last byte: the block lies inside the file.
        Scan_Case{"MarkerCutAfterItsLast80",
                  [] {
                      Bytes bytes = Filler(199);
                      Put_HQ_Marke(bytes, 200);
                      // Removing the file's last byte leaves the marker's last 0x80 at the end;
                      // the block is still found, and the next search stops at 253.
                      bytes.pop_back();
                      return bytes;
                  },
                  1,
                  {{145, 253, false}, {std::nullopt, 253, true}}},
        // 26 pairs, the last of them ending on 0x80: the failed read completes no pair.
        Scan_Case{"MarkerCutAfter26PairsEndingOn80",
                  [] {
                      Bytes bytes = Filler(199);
                      // 52 bytes of 0x80, one short of the 53 that RunOf53BytesOf80IsAMarker
                      // needs, so no block is found.
                      for (int pair = 0; pair < 26; ++pair)
                          Put(bytes, 200 + 2 * pair, {0x80, 0x80});
                      return bytes;
                  },
                  1,
                  {{std::nullopt, past_the_end, true}}}),
    Name);

struct Count_Case {
    std::uint8_t low, high;
    std::uint16_t count;

    friend void PrintTo(const Count_Case& row, std::ostream* out) { *out << row.count; }
};

class HQCount : public ::testing::TestWithParam<Count_Case> {};

TEST_P(HQCount, IsTheUnsignedLittleEndianWord) {
    Temp_Dir dir;
    Bytes bytes = Filler(300);
    Put_HQ_Marke(bytes, 200);
    // All five words of the block at 145 get the same two bytes, low byte first, so every count
    // must read as the row's value.
    for (int count = 0; count < 5; ++count)
        Put(bytes, 145 + 2 * count, {GetParam().low, GetParam().high});
    Write_File(dir / "spiel.sav", bytes);
    Spielstand spielstand;
    spielstand.Open_For_Reading(dir / "spiel.sav");

    const auto block = Find_Next_HQ_Block(spielstand);
    ASSERT_TRUE(block);
    for (const auto count : block->Counts)
        EXPECT_EQ(count, GetParam().count);
}

// 0x8000 reading as 32768 and 0xFFFF as 65535 show that the word is taken as unsigned.
INSTANTIATE_TEST_SUITE_P(Words, HQCount,
                         ::testing::Values(Count_Case{0x00, 0x00, 0}, Count_Case{0x10, 0x27, 10000},
                                           Count_Case{0xFF, 0x7F, 32767},
                                           Count_Case{0x00, 0x80, 32768},
                                           Count_Case{0xFF, 0xFF, 65535}));

TEST(HQBlock, WorkedExampleCounts) {
    Temp_Dir dir;
    Write_File(dir / "spiel.sav", Worked_Example());
    Spielstand spielstand;
    spielstand.Open_For_Reading(dir / "spiel.sav");
    spielstand.Seek_Position(100);
    const auto block = Find_Next_HQ_Block(spielstand);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Counts, (std::array<std::uint16_t, 5>{300, 100, 50, 10, 0}));
}

// Markers at 200 and 600 give blocks at 145 and 545 in a 1000-byte file.
class HQMaximise : public ::testing::Test {
protected:
    void SetUp() override {
        original = Filler(1000);
        Put_HQ_Marke(original, 200);
        Put_HQ_Marke(original, 600);
        Write_File(path, original);
        spielstand.Open_For_Reading(path);
    }

    Temp_Dir dir;
    std::filesystem::path path = dir / "spiel.sav";
    Bytes original;
    Spielstand spielstand;
};

std::vector<std::int64_t> Positions(std::int64_t from, int count) {
    std::vector<std::int64_t> positions;
    for (int index = 0; index < count; ++index)
        positions.push_back(from + index);
    return positions;
}

TEST_F(HQMaximise, ChangesExactlyTheBlocksCountsAndResumesBehindTheMarker) {
    ASSERT_EQ(Find_Next_HQ_Block(spielstand)->Fundposition, 145);
    spielstand.Seek_Position(900); // a barracks search may have moved on meanwhile

    Maximise_HQ_Block(spielstand, path, 145);

    const Bytes after = Read_File(path);
    // Exactly positions 145 to 176 change, sixteen words of 0x10 0x27 (10000); all 32 count as
    // changed because Filler's bytes differ from both.
    EXPECT_EQ(Changed_Positions(original, after), Positions(145, 32));
    for (int offset = 144; offset < 176; offset += 2) {
        EXPECT_EQ(after[std::size_t(offset)], 0x10);
        EXPECT_EQ(after[std::size_t(offset) + 1], 0x27);
    }
    // Whatever position the reader had, the maximise leaves it behind the first marker at 253, so
    // the next search finds 545 rather than 145 again.
    EXPECT_EQ(spielstand.Last_Read_Position() + 1, 253);
    EXPECT_FALSE(spielstand.At_End());
    EXPECT_EQ(Find_Next_HQ_Block(spielstand)->Fundposition, 545);
}

TEST_F(HQMaximise, APatchedBlockIsFoundAgainWithItsNewCounts) {
    Maximise_HQ_Block(spielstand, path, 145);
    spielstand.Seek_Position(1);
    const auto block = Find_Next_HQ_Block(spielstand);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Fundposition, 145);
    EXPECT_EQ(block->Counts, (std::array<std::uint16_t, 5>{10000, 10000, 10000, 10000, 10000}));

    // A second maximise writes the same values, so the changed positions stay the same 32.
    Maximise_HQ_Block(spielstand, path, 145);
    EXPECT_EQ(Changed_Positions(original, Read_File(path)), Positions(145, 32));
}

// Position 0 lies before the first byte, so the maximise throws and the file keeps its original
// bytes.
TEST_F(HQMaximise, APositionBeforeTheFileWritesNothing) {
    EXPECT_THROW(Maximise_HQ_Block(spielstand, path, 0), Savegame_Error);
    EXPECT_EQ(Read_File(path), original);
}

} // namespace
