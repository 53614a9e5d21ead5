#include "hq_block.h"

#include "maximise_guard.h"
#include "savegame_error.h"
#include "scan.h"

#include <limits>

namespace savegame {

using namespace HQ_Layout;

namespace {

HQ_Block Read_Block(Spielstand& spielstand, Position fundposition) {
    HQ_Block block;
    block.Fundposition = fundposition;
    spielstand.Seek_Position(fundposition);
    for (auto& count : block.Counts) {
        const std::uint16_t low = spielstand.Read_Byte();
        const std::uint16_t high = spielstand.Read_Byte();
        count = static_cast<std::uint16_t>(high << 8 | low);
    }
    return block;
}

} // namespace

std::optional<HQ_Block> Find_Next_HQ_Block(Spielstand& spielstand) {
    for (;;) {
        if (spielstand.At_End())
            return std::nullopt;
        const auto pair_start = Scan_To_HQ_Marke_End(spielstand);
        if (!pair_start)
            return std::nullopt;
        spielstand.Read_Byte(); // the pair's second byte, never examined

        // Counted from the 0x80, not from the last read: when the marker's very last byte is
        // missing from the file, that read failed and did not move the position.
        const std::int64_t resume = *pair_start + 1;
        const std::int64_t fundposition = resume - Resume_Distance;
        if (resume > std::numeric_limits<Position>::max())
            return std::nullopt; // the marker ends past the last position; that read failed
        if (fundposition < 1) {
            // The block would begin before the file: no block; the scan goes on as after a find.
            spielstand.Seek_Position(static_cast<Position>(resume));
            continue;
        }
        auto block = Read_Block(spielstand, static_cast<Position>(fundposition));
        spielstand.Seek_Position(static_cast<Position>(resume));
        return block;
    }
}

void Maximise_HQ_Block(Spielstand& spielstand, const std::filesystem::path& path,
                       Position fundposition) {
    // The resume point must be nameable too, for the reopen to go there.
    if (!Block_Nameable(fundposition, Resume_Distance + 1))
        throw Savegame_Error(Operation::Maximise, path, Reason::Block_Not_Nameable);
    static constexpr auto marke_bytes = [] {
        std::array<std::uint8_t, Marke_Pairs> bytes{};
        bytes.fill(Marke_Byte);
        return bytes;
    }();
    const Marke_Check marke{Block_Before_Marke, 2, marke_bytes};
    Open_Block_For_Patch(spielstand, path, fundposition, 2 * Block_Counts, marke);
    for (int count = 0; count < Block_Counts; ++count)
        spielstand.Write_Word(Patch_Value);
    spielstand.Close_File();
    spielstand.Open_For_Reading(path);
    spielstand.Seek_Position(fundposition + Resume_Distance);
}

} // namespace savegame
