/*
 * Starts a maximise patch: checks that the block can be named, reopens the savegame for writing
 * and seeks to the block's first position, throwing before any byte is written if the block cannot
 * be named or lies past the file's end.
 */
#include "scan.h"

#include "savegame_error.h"

#include <limits>

namespace savegame {

bool Block_Nameable(std::int64_t fundposition, int length) {
    return fundposition >= 1 && fundposition + length - 1 <= std::numeric_limits<Position>::max();
}

void Open_Block_For_Writing(Spielstand& spielstand, const std::filesystem::path& path,
                            Position fundposition, int length) {
    if (!Block_Nameable(fundposition, length))
        throw Savegame_Error(Operation::Maximise, path,
                             "no block can stand at position " + std::to_string(fundposition));
    spielstand.Close_File();
    spielstand.Open_Existing_For_Writing(path);
    // The block's last position, and so the least size the file must have: fundposition 10 and
    // length 11 give 20.
    const std::int64_t block_end = std::int64_t{fundposition} - 1 + length;
    if (block_end > spielstand.File_Size())
        throw Savegame_Error(Operation::Maximise, path,
                             "the block at position " + std::to_string(fundposition) +
                                 " no longer lies inside the file");
    spielstand.Seek_Position(fundposition);
}

} // namespace savegame
