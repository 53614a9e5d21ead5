#pragma once

#include "spielstand.h"

#include <cstdint>
#include <filesystem>

namespace savegame {

// Positions cannot name a block that begins before the file or ends past the last position.
bool Block_Nameable(std::int64_t fundposition, int length);

// The start of both maximise patches: closes the savegame, opens the existing file at path for
// writing and puts it at fundposition. Throws before anything is written, and creates no file,
// if the block of `length` bytes cannot be named or no longer lies wholly inside the file.
void Open_Block_For_Writing(Spielstand& spielstand, const std::filesystem::path& path,
                            Position fundposition, int length);

} // namespace savegame
