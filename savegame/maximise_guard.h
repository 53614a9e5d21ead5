#pragma once

#include "spielstand.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace savegame {

// The bytes that identified a block in its search: `bytes`, one every `stride` bytes, the first
// `offset` bytes after the block's first byte (before it, where negative).
struct Marke_Check {
    int offset;
    int stride;
    std::span<const std::uint8_t> bytes;
};

// The guarded start of both maximise patches. Between a search and its maximise the game may
// have saved again, or replaced the file by another, so before anything is written this checks,
// through the handle that will write, that the block and its marker lie inside the file and that
// the marker stands where the search found it.
//
// Closes the savegame, opens the existing file at path for patching and leaves it at
// fundposition, ready to write the block's `length` bytes. Otherwise it throws Savegame_Error
// (operation Maximise; Block_Not_Nameable, Block_Outside_File or Marke_Changed, or the open's
// own failure), leaves nothing open, and has written and created nothing.
void Open_Block_For_Patch(Spielstand& spielstand, const std::filesystem::path& path,
                          Position fundposition, int length, const Marke_Check& marke);

} // namespace savegame
