/*
 * Pins down how Spielstand reads, seeks and writes a save file. Positions count from 1, and
 * Last_Read_Position names the last byte read: a fresh Open_For_Reading reports 0 and
 * Load_At_Scan_Start reports Suchstart - 1. Only a read past the last byte sets the end condition,
 * while any seek or new load clears it, and a failed read keeps the position. Reads and writes
 * need a file open in the matching mode, an open replaces whatever was open, and a failed open
 * leaves nothing open.
 */
#include "fixtures.h"
#include "hq_block.h"
#include "kaserne_block.h"
#include "savegame_error.h"
#include "spielstand.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace savegame;
using namespace fixtures;

namespace {

// Each test gets a fresh temporary directory, a file path inside it and a Spielstand with nothing
// open.
class SpielstandTest : public ::testing::Test {
protected:
    Temp_Dir dir;
    std::filesystem::path file = dir / "spiel.sav";
    Spielstand spielstand;
};

TEST_F(SpielstandTest, LoadStartsAtScanStartWithEndConditionFalse) {
    Bytes bytes = Filler(Suchstart);
    Put(bytes, Suchstart, {0x42});
    Write_File(file, bytes);

    spielstand.Load_At_Scan_Start(file);
    EXPECT_FALSE(spielstand.At_End());
    EXPECT_EQ(spielstand.Last_Read_Position(), 599999);

    // A file of exactly 600000 bytes: the first read yields its last byte and no end yet.
    EXPECT_EQ(spielstand.Read_Byte(), 0x42);
    EXPECT_EQ(spielstand.Last_Read_Position(), 600000);
    EXPECT_FALSE(spielstand.At_End());

    // Reading position 600001 of a 600000-byte file fails, and only then is the end condition set.
    spielstand.Read_Byte();
    EXPECT_TRUE(spielstand.At_End());
}

TEST_F(SpielstandTest, ASecondLoadStartsOverWhateverTheEndConditionWas) {
    Write_File(file, Filler(10));
    spielstand.Load_At_Scan_Start(file);
    spielstand.Read_Byte();
    ASSERT_TRUE(spielstand.At_End());

    spielstand.Load_At_Scan_Start(file);
    EXPECT_FALSE(spielstand.At_End());
    EXPECT_EQ(spielstand.Last_Read_Position(), Suchstart - 1);
}

TEST_F(SpielstandTest, OpenForReadingStartsAtTheFirstByte) {
    Write_File(file, {7, 8, 9});
    spielstand.Open_For_Reading(file);
    EXPECT_EQ(spielstand.Last_Read_Position(), 0);
    EXPECT_EQ(spielstand.Read_Byte(), 7);
    EXPECT_EQ(spielstand.Read_Byte(), 8);
}

TEST_F(SpielstandTest, FailedReadYieldsNoMarkerByteAndKeepsThePosition) {
    Write_File(file, {1, 2});
    spielstand.Open_For_Reading(file);
    spielstand.Seek_Position(2);
    spielstand.Read_Byte();
    ASSERT_FALSE(spielstand.At_End());

    // After the seek to 2 and one read, this read at 3 fails. Its value must match neither the HQ
    // marker byte nor any Kaserne marker byte, so a search cannot take it for part of a marker.
    const auto value = spielstand.Read_Byte();
    EXPECT_NE(value, HQ_Layout::Marke_Byte);
    for (const auto marker_byte : Kaserne_Layout::Marke)
        EXPECT_NE(value, marker_byte);
    EXPECT_TRUE(spielstand.At_End());
    EXPECT_EQ(spielstand.Last_Read_Position(), 2);
}

TEST_F(SpielstandTest, SeekPastTheEndIsNoErrorAndAnySeekClearsTheEndCondition) {
    Write_File(file, {1, 2, 3});
    spielstand.Open_For_Reading(file);
    // A seek to 100 in a three-byte file succeeds; the problem shows only at the following read.
    spielstand.Seek_Position(100);
    spielstand.Read_Byte();
    EXPECT_TRUE(spielstand.At_End());

    spielstand.Seek_Position(3);
    EXPECT_FALSE(spielstand.At_End());
    EXPECT_EQ(spielstand.Read_Byte(), 3);
}

TEST_F(SpielstandTest, RewindRightAfterALoadChangesNothing) {
    Write_File(file, Filler(Suchstart + 5));
    spielstand.Load_At_Scan_Start(file);
    spielstand.Rewind_To_Scan_Start();
    EXPECT_EQ(spielstand.Last_Read_Position(), Suchstart - 1);
    EXPECT_FALSE(spielstand.At_End());
}

class SeekBelowOne : public SpielstandTest, public ::testing::WithParamInterface<Position> {};

TEST_P(SeekBelowOne, Fails) {
    Write_File(file, {1});
    spielstand.Open_For_Reading(file);
    try {
        spielstand.Seek_Position(GetParam());
        FAIL() << "a seek to " << GetParam() << " succeeded";
    } catch (const Savegame_Error& error) {
        EXPECT_EQ(error.operation(), Operation::Seek);
        EXPECT_EQ(error.path(), file);
    }
}

// Zero, a negative position and the smallest 32-bit value are all rejected, and the error names
// the seek and the file.
INSTANTIATE_TEST_SUITE_P(Positions, SeekBelowOne, ::testing::Values(0, -1, INT32_MIN));

TEST_F(SpielstandTest, OpenForWritingCreatesAMissingFileAndNeverTruncates) {
    spielstand.Open_For_Writing(file);
    spielstand.Close_File();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    const Bytes original = {1, 2, 3, 4, 5};
    Write_File(file, original);
    spielstand.Open_For_Writing(file);
    spielstand.Close_File();
    EXPECT_EQ(Read_File(file), original);
}

TEST_F(SpielstandTest, WritesReplaceInsideTheFileAndExtendItPastTheEnd) {
    Write_File(file, {1, 2, 3, 4, 5});
    spielstand.Open_For_Writing(file);
    spielstand.Seek_Position(2);
    // 10000 is 0x2710 and is written low byte first, as 0x10 0x27 at positions 2 and 3. Write_Byte
    // then puts 240 (0xF0) at position 4 and leaves byte 5 as it was.
    spielstand.Write_Word(10000);
    spielstand.Write_Byte(240);
    spielstand.Close_File();
    EXPECT_EQ(Read_File(file), (Bytes{1, 0x10, 0x27, 0xF0, 5}));

    spielstand.Open_For_Writing(file);
    spielstand.Seek_Position(5);
    // A word written at position 5 of a five-byte file replaces that byte and adds a sixth.
    spielstand.Write_Word(10000);
    spielstand.Close_File();
    EXPECT_EQ(Read_File(file), (Bytes{1, 0x10, 0x27, 0xF0, 0x10, 0x27}));
}

TEST_F(SpielstandTest, AReopenSeesEveryByteWritten) {
    Write_File(file, Filler(3 << 20));
    spielstand.Open_For_Reading(file);
    spielstand.Seek_Position(2 << 20);
    spielstand.Read_Byte(); // fills the read buffer around the byte about to change

    // Position 2097152 lies well inside the 3145728-byte file. The files are reopened without
    // Close_File, and the read after the new open must show 0x99, not the byte buffered before the
    // write.
    spielstand.Open_For_Writing(file);
    spielstand.Seek_Position(2 << 20);
    spielstand.Write_Byte(0x99);
    spielstand.Open_For_Reading(file);
    spielstand.Seek_Position(2 << 20);
    EXPECT_EQ(spielstand.Read_Byte(), 0x99);
}

TEST_F(SpielstandTest, CloseWithNothingOpenDoesNothingAndOperationsNeedAnOpenFile) {
    EXPECT_NO_THROW(spielstand.Close_File());
    // With nothing open, even At_End throws rather than reporting false.
    EXPECT_THROW(spielstand.Read_Byte(), Savegame_Error);
    EXPECT_THROW(spielstand.At_End(), Savegame_Error);
    EXPECT_THROW(spielstand.Seek_Position(1), Savegame_Error);
    EXPECT_THROW(spielstand.Write_Byte(1), Savegame_Error);
}

TEST_F(SpielstandTest, ReadsNeedAFileOpenForReadingAndWritesOneOpenForWriting) {
    Write_File(file, {1, 2});
    spielstand.Open_For_Reading(file);
    EXPECT_THROW(spielstand.Write_Byte(1), Savegame_Error);
    spielstand.Open_For_Writing(file);
    EXPECT_THROW(spielstand.Read_Byte(), Savegame_Error);
}

TEST_F(SpielstandTest, APathWithUmlautsAndBlanksOpens) {
    const auto folder = dir.path() / std::filesystem::path(u8"Spielstände");
    std::filesystem::create_directories(folder);
    const auto path = folder / std::filesystem::path(u8"Mein Spiel.sav");
    Write_File(path, {0x5A});
    spielstand.Open_For_Reading(path);
    EXPECT_EQ(spielstand.Read_Byte(), 0x5A);
}

// One way for an open to fail: the row's name labels the test through PrintTo, make builds the
// path inside the test's temporary directory, and reason is the error code the exception must
// carry.
struct Open_Failure {
    const char* name;
    bool for_writing;
    std::filesystem::path (*make)(const Temp_Dir&);
    std::error_code reason;

    friend void PrintTo(const Open_Failure& row, std::ostream* out) { *out << row.name; }
};

class OpenFailure : public ::testing::TestWithParam<Open_Failure> {};

TEST_P(OpenFailure, ThrowsNamingOperationPathAndReason) {
    Temp_Dir dir;
    const auto path = GetParam().make(dir);
    Spielstand spielstand;
    try {
        if (GetParam().for_writing)
            spielstand.Open_For_Writing(path);
        else
            spielstand.Open_For_Reading(path);
        FAIL() << "the open succeeded";
    } catch (const Savegame_Error& error) {
        EXPECT_EQ(error.operation(), GetParam().for_writing ? Operation::Open_For_Writing
                                                            : Operation::Open_For_Reading);
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(error.reason(), GetParam().reason) << error.what();
    }
    // Reached only when the open threw, because FAIL returns from the test body.
    EXPECT_FALSE(spielstand.Is_Open());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OpenFailure,
    ::testing::Values(
        Open_Failure{"MissingFile", false, [](const Temp_Dir& d) { return d / "fehlt.sav"; },
                     System_Error(ENOENT)},
        Open_Failure{"EmptyPath", false, [](const Temp_Dir&) { return std::filesystem::path(); },
                     System_Error(ENOENT)},
        Open_Failure{"Directory", false, [](const Temp_Dir& d) { return d.path(); },
                     System_Error(EISDIR)},
        Open_Failure{"DirectoryForWriting", true, [](const Temp_Dir& d) { return d.path(); },
                     System_Error(EISDIR)},
        Open_Failure{"MissingDirectoryForWriting", true,
                     [](const Temp_Dir& d) { return d / "fehlt" / "spiel.sav"; },
                     System_Error(ENOENT)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpielstandTest, AFailedOpenLeavesNothingOpen) {
    Write_File(file, {1});
    // The first open succeeds, so the failed second open must also drop the file that was open
    // before it.
    spielstand.Open_For_Reading(file);
    EXPECT_THROW(spielstand.Open_For_Reading(dir / "fehlt.sav"), Savegame_Error);
    EXPECT_FALSE(spielstand.Is_Open());
}

} // namespace
