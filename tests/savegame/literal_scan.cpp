/*
 * Reference searches that read one byte at a time from a Model: each finds its marker, reads the
 * block at a fixed distance from it and seeks to where the next search resumes, or returns nothing
 * once a read meets the end.
 */
#include "literal_scan.h"

namespace literal {

std::optional<HQ_Result> Find_Next_HQ_Block(Model& model) {
    std::int16_t pair_count = 0;
    std::uint8_t current = 0;
    for (;;) {
        if (model.At_End())
            return std::nullopt;
        current = model.Read_Byte();
        std::int32_t first_of_pair = 0;
        // Each 0x80 counts one pair, and the byte after it is swallowed unchecked; any other first
        // byte restarts the count.
        if (current != 0x80) {
            pair_count = 0;
        } else {
            first_of_pair = model.Last_Read_Position();
            ++pair_count;
            model.Read_Byte();
        }
        if (pair_count != 27)
            continue;
        // The marker's last byte: normally the last byte read; one past the file's end when
        // that read failed.
        const std::int32_t marker_end = first_of_pair + 1;
        // A marker whose pairs start at 200 ends at 253, which gives fundposition 145; the block's
        // five words are read from there.
        const std::int32_t fundposition = marker_end - 108;
        if (fundposition < 1) {
            model.Seek_Position(marker_end);
            pair_count = 0;
            continue;
        }
        model.Seek_Position(fundposition);
        HQ_Result result{fundposition, {}};
        for (auto& count : result.counts) {
            const std::uint16_t low = model.Read_Byte();
            const std::uint16_t high = model.Read_Byte();
            count = std::uint16_t(high * 256 + low);
        }
        model.Seek_Position(fundposition + 108);
        return result;
    }
}

std::optional<Kaserne_Result> Find_Next_Kaserne_Block(Model& model) {
    for (;;) {
        if (model.At_End())
            return std::nullopt;
        // A mismatching byte is not tried again as a first byte, so this search finds no marker in
        // 58 58 02 00 03.
        if (model.Read_Byte() != 0x58)
            continue;
        if (model.Read_Byte() != 0x02)
            continue;
        if (model.Read_Byte() != 0x00)
            continue;
        if (model.Read_Byte() != 0x03)
            continue;
        // A marker at 100 to 103 gives fundposition 137; afterwards the search resumes at 104,
        // just past the marker.
        const std::int32_t fundposition = model.Last_Read_Position() + 34;
        model.Seek_Position(fundposition);
        Kaserne_Result result{fundposition, {}};
        for (int index = 0; index < 11; ++index) {
            const auto count = model.Read_Byte();
            if (model.At_End())
                return std::nullopt; // the block does not lie wholly inside the file
            if (index < 5)
                result.counts[std::size_t(index)] = count;
        }
        model.Seek_Position(fundposition - 33);
        return result;
    }
}

} // namespace literal
