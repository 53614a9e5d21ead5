// The platform's file layer as Windows tests it hardest: binary mode, drive letters with
// backslashes, and names that only the wide-character file API can open.

#include "fixtures.h"
#include "kaserne_block.h"
#include "spielstand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <iterator>

using namespace savegame;
using namespace fixtures;

namespace {

// Bytes that a text-mode file would change: CR LF would shrink to LF on reading, LF grow to
// CR LF on writing, and 0x1A would end the reading on Windows.
const Bytes Text_Mode_Bytes = {0x0D, 0x0A, 0x1A, 0x0A, 0x0D};

// Loads the savegame at path, finds its first barracks block and maximises it, as the user would;
// the savegame is closed again afterwards.
void Load_And_Maximise_Kaserne(const std::filesystem::path& path) {
    Spielstand spielstand;
    spielstand.Open_For_Reading(path);
    const auto block = Find_Next_Kaserne_Block(spielstand);
    ASSERT_TRUE(block);
    Maximise_Kaserne_Block(spielstand, path, block->Fundposition);
}

TEST(Binary_Mode, EveryByteIsReadAsItStandsAndTheEndComesOnlyAtTheEnd) {
    Temp_Dir dir;
    Bytes bytes = Text_Mode_Bytes;
    Put(bytes, 6, Text_Mode_Bytes);
    Write_File(dir / "spiel.sav", bytes);

    Spielstand spielstand;
    spielstand.Open_For_Reading(dir / "spiel.sav");
    Bytes read;
    for (std::uint8_t byte = spielstand.Read_Byte(); !spielstand.At_End();
         byte = spielstand.Read_Byte())
        read.push_back(byte);
    EXPECT_EQ(read, bytes);
}

TEST(Binary_Mode, ABlockOfLineEndsIsFoundAndMaximisedInPlace) {
    Temp_Dir dir;
    const auto path = dir / "spiel.sav";
    Bytes original = Text_Mode_Bytes; // a marker after 0x1A, a block of line ends
    Put_Kaserne_Marke(original, 6);
    Put(original, 43, Text_Mode_Bytes);
    Put(original, 48, Text_Mode_Bytes);
    Put(original, 53, {0x0A, 0x0A});
    Write_File(path, original);

    Spielstand spielstand;
    spielstand.Open_For_Reading(path);
    const auto block = Find_Next_Kaserne_Block(spielstand);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Fundposition, 43);
    EXPECT_EQ(block->Counts, (std::array<std::uint8_t, 5>{0x0D, 0x0A, 0x1A, 0x0A, 0x0D}));

    Maximise_Kaserne_Block(spielstand, path, block->Fundposition);
    const auto changed = Changed_Positions(original, Read_File(path)); // also: same length
    EXPECT_EQ(changed.size(), 11u);
}

TEST(Binary_Mode, AWrittenLineFeedStaysOneByte) {
    Temp_Dir dir;
    const auto path = dir / "spiel.sav";
    Write_File(path, Filler(6));

    Spielstand spielstand;
    spielstand.Open_For_Writing(path);
    spielstand.Seek_Position(2);
    spielstand.Write_Byte(0x0A);
    spielstand.Write_Word(0x0A0D);
    spielstand.Close_File();
    EXPECT_EQ(Read_File(path), (Bytes{0x11, 0x0A, 0x0D, 0x0A, 0x11, 0x11}));
}

// The load dialog hands a path as Windows writes it: drive letter, colon, backslashes.
TEST(Windows_Path, WithDriveLetterAndBackslashesLoadsAndMaximises) {
#ifndef _WIN32
    GTEST_SKIP() << "only on Windows: drive letters and backslash separators";
#else
    Temp_Dir dir;
    Bytes original = Filler(200);
    Put_Kaserne_Marke(original, 10);
    Write_File(dir / "spiel.sav", original);

    std::wstring text = std::filesystem::absolute(dir.path()).wstring() + L"\\spiel.sav";
    std::replace(text.begin(), text.end(), L'/', L'\\');
    ASSERT_TRUE(std::iswalpha(text[0]) && text.substr(1, 2) == L":\\") << "not a drive path";
    const std::filesystem::path path(text);

    Spielstand spielstand;
    spielstand.Open_For_Reading(path);
    const auto block = Find_Next_Kaserne_Block(spielstand);
    ASSERT_TRUE(block);
    Maximise_Kaserne_Block(spielstand, path, block->Fundposition);
    EXPECT_EQ(Changed_Positions(original, Read_File(dir / "spiel.sav")).size(), 11u);
#endif
}

// A savegame deep in folders: its path is longer than the 260 characters that Windows opens
// without the long-path prefix, which only the program adds; the user's path is the plain one.
TEST(Long_Path, APathLongerThan260CharactersLoadsAndMaximises) {
    Temp_Dir dir;
    const auto folder = dir / std::string(180, 'v');
    std::filesystem::create_directory(folder);
    const auto path = folder / (std::string(80, 's') + ".sav");
    ASSERT_GT(path.native().size(), 260u);
#ifdef _WIN32
    // The test's own file work needs the prefix as well, written by hand.
    const std::filesystem::path fixture(L"\\\\?\\" + path.native());
#else
    const std::filesystem::path fixture = path;
#endif
    Bytes original = Filler(200);
    Put_Kaserne_Marke(original, 10);
    Write_File(fixture, original);

    Load_And_Maximise_Kaserne(path);
    EXPECT_EQ(Changed_Positions(original, Read_File(fixture)).size(), 11u);
    std::filesystem::remove(fixture);
}

// Greek and Chinese lie outside every Western code page: on Windows only the wide-character
// API opens such a name.
TEST(Wide_Path, ANameOutsideTheCodePageLoadsAndMaximisesUnderThatName) {
    Temp_Dir dir;
    const std::filesystem::path name(u8"Ελλάδα 存档 Spielstände.sav");
    const auto path = dir.path() / name;
    Bytes original = Filler(200);
    Put_Kaserne_Marke(original, 10);
    Write_File(path, original);

    Load_And_Maximise_Kaserne(path);
    EXPECT_EQ(Changed_Positions(original, Read_File(path)).size(), 11u);

    // No second file under a name mangled by a code page.
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), name);
}

} // namespace
