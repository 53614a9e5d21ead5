#include "scan.h"

#include "savegame_error.h"

#include <limits>

namespace savegame {

bool Block_Nameable(std::int64_t fundposition, int length) {
    return fundposition >= 1 && fundposition + length - 1 <= std::numeric_limits<Position>::max();
}

void Require_Block_Inside(const Spielstand& spielstand, const std::filesystem::path& path,
                          Position fundposition, int length) {
    const std::int64_t block_end = std::int64_t{fundposition} - 1 + length;
    if (block_end > spielstand.File_Size())
        throw Savegame_Error(Operation::Maximise, path,
                             "the block at position " + std::to_string(fundposition) +
                                 " no longer lies inside the file");
}

} // namespace savegame
