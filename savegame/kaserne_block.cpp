#include "kaserne_block.h"

#include "maximise_guard.h"
#include "scan.h"

#include <limits>

namespace savegame {

using namespace Kaserne_Layout;

namespace {

// Reads the block's 11 counts; false when the file ends inside it (the end condition is then set).
bool Read_Block(Spielstand& spielstand, Kaserne_Block& block) {
    spielstand.Seek_Position(block.Fundposition);
    for (int index = 0; index < Block_Counts; ++index) {
        const auto count = spielstand.Read_Byte();
        if (spielstand.At_End())
            return false;
        if (index < int(block.Counts.size()))
            block.Counts[index] = count;
    }
    return true;
}

void Read_To_End(Spielstand& spielstand) {
    while (!spielstand.At_End())
        spielstand.Read_Byte();
}

} // namespace

std::optional<Kaserne_Block> Find_Next_Kaserne_Block(Spielstand& spielstand) {
    if (spielstand.At_End() || !Scan_Through_Kaserne_Marke(spielstand))
        return std::nullopt;

    const std::int64_t fundposition =
        std::int64_t{spielstand.Last_Read_Position()} + Block_After_Marke_End;
    // A block that does not lie wholly inside the file is no block; any later marker's block
    // would lie further out still, so the search ends here.
    if (!Block_Nameable(fundposition, Block_Counts)) {
        Read_To_End(spielstand);
        return std::nullopt;
    }
    Kaserne_Block block;
    block.Fundposition = static_cast<Position>(fundposition);
    if (!Read_Block(spielstand, block))
        return std::nullopt;
    spielstand.Seek_Position(block.Fundposition - Block_After_Marke_End + 1);
    return block;
}

void Maximise_Kaserne_Block(Spielstand& spielstand, const std::filesystem::path& path,
                            Position fundposition) {
    const Marke_Check marke{-(Block_After_Marke_End + int(Marke.size()) - 1), 1, Marke};
    Open_Block_For_Patch(spielstand, path, fundposition, Block_Counts, marke);
    for (int count = 0; count < Block_Counts; ++count)
        spielstand.Write_Byte(Patch_Value);
    spielstand.Close_File();
    spielstand.Open_For_Reading(path);
}

} // namespace savegame
