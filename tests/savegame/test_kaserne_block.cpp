/*
 * Checks the Kaserne block search against a table of byte layouts, then checks how counts decode,
 * how the end condition behaves and what Maximise_Kaserne_Block rewrites. Every expected entry
 * follows one rule: a marker whose first byte sits at position p gives a block at p + 37 and a
 * next position of p + 4. With and Ending_With return builders rather than bytes, so each case
 * makes its own fresh file contents.
 */
#include "fixtures.h"
#include "kaserne_block.h"
#include "scan_cases.h"

#include <gtest/gtest.h>

#include <functional>

using namespace savegame;
using namespace fixtures;
using namespace scan_cases;

namespace {

class KaserneScan : public ::testing::TestWithParam<Scan_Case> {};

TEST_P(KaserneScan, FindsTheBlocksInOrder) {
    Check(GetParam(), Find_Next_Kaserne_Block);
}

// `pattern` at position 101 of 300 filler bytes.
std::function<Bytes()> With(Bytes pattern, std::size_t size = 300) {
    // Captures pattern and size by value, so the builder stays valid after With returns. The
    // pattern overwrites filler from position 101, so a four-byte marker ends at 104.
    return [pattern, size] {
        Bytes bytes = Filler(size);
        Put(bytes, 101, pattern);
        return bytes;
    };
}

// A file that ends with `tail`, then `more` bytes of 1, after 100 filler bytes.
std::function<Bytes()> Ending_With(Bytes tail, std::size_t more = 0) {
    // The file is 100 + tail + more bytes long. With the four-byte marker and more = 44 that is
    // 148, exactly the block's last position, 138 + 10.
    return [tail, more] {
        Bytes bytes = Filler(100);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        bytes.insert(bytes.end(), more, 1);
        return bytes;
    };
}

// First row traced: the marker at 101 gives a block at 138 and a next position of 105, and a
// second search finds nothing. The doubled and broken rows show that a byte which breaks a partial
// match is not taken as a new first byte, so 58 58 02 00 03 hides its marker. In 58 11 followed by
// a whole marker, the marker still starts at 103 and is found at 140.
INSTANTIATE_TEST_SUITE_P(
    Layouts, KaserneScan,
    ::testing::Values(
        Scan_Case{"Marker",
                  With({0x58, 0x02, 0x00, 0x03}),
                  1,
                  {{138, 105, false}, {std::nullopt, past_the_end, true}}},
        Scan_Case{"DoubledFirstByteIsMissed",
                  With({0x58, 0x58, 0x02, 0x00, 0x03}),
                  1,
                  {{std::nullopt, past_the_end, true}}},
        Scan_Case{"MarkerInsideABrokenAttemptIsMissed",
                  With({0x58, 0x02, 0x00, 0x58, 0x02, 0x00, 0x03}),
                  1,
                  {{std::nullopt, past_the_end, true}}},
        Scan_Case{"MarkerAfterAFailedAttemptIsFound",
                  With({0x58, 0x11, 0x58, 0x02, 0x00, 0x03}),
                  1,
                  {{140, 107, false}}},
        Scan_Case{"BackToBackMarkers",
                  With({0x58, 0x02, 0x00, 0x03, 0x58, 0x02, 0x00, 0x03}),
                  1,
                  {{138, 105, false}, {142, 109, false}, {std::nullopt, past_the_end, true}}},
        Scan_Case{"MarkerAtTheFirstByte",
                  [] {
                      Bytes bytes = Filler(100);
                      Put_Kaserne_Marke(bytes, 1);
                      return bytes;
                  },
                  1,
                  {{38, 5, false}}},
        Scan_Case{"MarkerAmongTheBytesAfterTheFirst",
                  [] {
                      // The second marker at 140 falls inside the first block (138 to 148). The
                      // expected block at 177 = 140 + 37 shows that the search resumes right after
                      // the first marker, not after its block.
                      Bytes bytes = Filler(300);
                      Put_Kaserne_Marke(bytes, 101);
                      Put_Kaserne_Marke(bytes, 140); // inside the first block
                      return bytes;
                  },
                  1,
                  {{138, 105, false}, {177, 144, false}}},
        Scan_Case{"FileEndsWith58", Ending_With({0x58}), 1, {{std::nullopt, past_the_end, true}}},
        Scan_Case{
            "FileEndsWith5802", Ending_With({0x58, 0x02}), 1, {{std::nullopt, past_the_end, true}}},
        Scan_Case{"FileEndsWith580200",
                  Ending_With({0x58, 0x02, 0x00}),
                  1,
                  {{std::nullopt, past_the_end, true}}},
        // The 33 bytes after the marker, then the 11 of the block: it just fits.
        Scan_Case{"BlockEndsOnTheLastByte",
                  Ending_With({0x58, 0x02, 0x00, 0x03}, 44),
                  1,
                  {{138, 105, false}}},
        Scan_Case{"BlockCutByTheEnd",
                  Ending_With({0x58, 0x02, 0x00, 0x03}, 43),
                  1,
                  {{std::nullopt, past_the_end, true}, {std::nullopt, past_the_end, true}}},
        Scan_Case{"StartPastTheEnd",
                  With({0x58, 0x02, 0x00, 0x03}),
                  Suchstart,
                  {{std::nullopt, Suchstart, true}}}),
    Name);

// Bytes 128 and 255 must come back as 128 and 255, not as negative values. Only the first five of
// the eleven block bytes reach Counts.
TEST(KaserneBlock, CountsAreUnsignedBytes) {
    Temp_Dir dir;
    Bytes bytes = Filler(300);
    Put_Kaserne_Marke(bytes, 101);
    Put(bytes, 138, {0, 1, 127, 128, 255, 9, 9, 9, 9, 9, 9});
    Write_File(dir / "spiel.sav", bytes);
    Spielstand spielstand;
    spielstand.Open_For_Reading(dir / "spiel.sav");

    const auto block = Find_Next_Kaserne_Block(spielstand);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Counts, (std::array<std::uint8_t, 5>{0, 1, 127, 128, 255}));
}

TEST(KaserneBlock, AfterNotFoundTheNextSearchReadsNothingUntilASeek) {
    Temp_Dir dir;
    Bytes bytes = Filler(300);
    Put_Kaserne_Marke(bytes, 101);
    Write_File(dir / "spiel.sav", bytes);
    Spielstand spielstand;
    spielstand.Open_For_Reading(dir / "spiel.sav");
    // Starting at 200 lies past the only marker at 101, so the search fails and the end condition
    // is set. The repeated search fails too, and only the seek back to 1 lets the marker be found
    // again.
    spielstand.Seek_Position(200);
    ASSERT_FALSE(Find_Next_Kaserne_Block(spielstand));

    EXPECT_FALSE(Find_Next_Kaserne_Block(spielstand));
    spielstand.Seek_Position(1);
    EXPECT_TRUE(Find_Next_Kaserne_Block(spielstand));
}

class KaserneMaximise : public ::testing::Test {
protected:
    void SetUp() override {
        original = Filler(Suchstart + 200);
        Put_Kaserne_Marke(original, 50);        // before the scan start
        Put_Kaserne_Marke(original, Suchstart); // right at it
        Write_File(path, original);
        spielstand.Load_At_Scan_Start(path);
    }

    Temp_Dir dir;
    std::filesystem::path path = dir / "spiel.sav";
    Bytes original;
    Spielstand spielstand;
};

TEST_F(KaserneMaximise, ChangesExactlyElevenBytesAndRestartsAtTheFirstByte) {
    const auto block = Find_Next_Kaserne_Block(spielstand);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->Fundposition, Suchstart + 37);
    ASSERT_EQ(spielstand.Last_Read_Position() + 1, Suchstart + 4);

    // Expected effect: the eleven bytes from Suchstart + 37 to Suchstart + 47 become 0xF0, the
    // read position drops to 0 and the end condition clears. The next searches therefore find the
    // early block at 87 = 50 + 37 first, then the rewritten block with counts of 240.
    Maximise_Kaserne_Block(spielstand, path, block->Fundposition);

    const Bytes after = Read_File(path);
    const auto changed = Changed_Positions(original, after);
    ASSERT_EQ(changed.size(), 11u);
    EXPECT_EQ(changed.front(), Suchstart + 37);
    EXPECT_EQ(changed.back(), Suchstart + 47);
    for (const auto position : changed)
        EXPECT_EQ(after[std::size_t(position - 1)], 0xF0);
    EXPECT_EQ(spielstand.Last_Read_Position(), 0);
    EXPECT_FALSE(spielstand.At_End());

    // The next search starts at position 1 and finds the marker before the scan start.
    EXPECT_EQ(Find_Next_Kaserne_Block(spielstand)->Fundposition, 87);
    const auto again = Find_Next_Kaserne_Block(spielstand);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Counts, (std::array<std::uint8_t, 5>{240, 240, 240, 240, 240}));

    // A second rewrite of the same block must leave the file exactly as it was after the first.
    Maximise_Kaserne_Block(spielstand, path, block->Fundposition);
    EXPECT_EQ(Read_File(path), after);
}

} // namespace
