#include "hq_block.h"

#include "byte_finder.h"
#include "maximise_guard.h"
#include "savegame_error.h"
#include "scan_reader.h"

#include <algorithm>
#include <limits>

namespace savegame {

using namespace HQ_Layout;

namespace {

// The step-by-step search's pair count, kept over file offsets. It depends on nothing but where
// the 0x80 bytes stand: any other byte read as a pair's first byte sets the count back to 0.
struct Pair_Count {
    std::int64_t next_first; // offset of the byte that the search reads next as a pair's first
    int pairs = 0;           // pairs in a row that end right before next_first

    // Counts on over bytes[from, to), with bytes[0] at offset `base`. Yields the index of the
    // first byte of the pair that makes the 27th, if one does.
    std::optional<std::size_t> Count(std::span<const std::uint8_t> bytes, std::int64_t base,
                                     std::size_t from, std::size_t to) {
        for (std::size_t index = from; index < to; ++index) {
            const std::int64_t at = base + std::int64_t(index);
            if (bytes[index] != Marke_Byte || at < next_first)
                continue; // a pass of one byte, or a pair's second byte, never examined
            pairs = at == next_first ? pairs + 1 : 1;
            next_first = at + 2;
            if (pairs == Marke_Pairs)
                return index;
        }
        return std::nullopt;
    }
};

// After two bytes in a row other than 0x80, the second of them is always read as a pair's first
// byte and sets the count to 0, so the count starts afresh right after them, whatever came
// before. Yields the last such start at or before `index`. A group of bytes with fewer 0x80
// bytes than a marker has pairs holds one, for it cannot hold an 0x80 in every other byte.
std::size_t Fresh_Start(std::span<const std::uint8_t> bytes, std::size_t index) {
    while (bytes[index - 1] == Marke_Byte || bytes[index - 2] == Marke_Byte)
        --index;
    return index;
}

// Counts through the whole of `bytes`, exactly only where a marker can complete: the 27 first
// bytes of a marker lie within 53 bytes and so within two neighbouring groups of the byte
// finder, which then hold 27 bytes 0x80 or more. A group is counted exactly from the start, to
// take on what the bytes before it left, and after each crowded group.
std::optional<std::size_t> Count_Through(std::span<const std::uint8_t> bytes, std::int64_t base,
                                         Pair_Count& count) {
    constexpr auto group = byte_finder::Group_Size;
    std::size_t from = 0;
    for (;;) {
        const auto counted = std::min(from + group, bytes.size());
        if (const auto found = count.Count(bytes, base, from, counted))
            return found;
        if (counted == bytes.size())
            return std::nullopt;
        const auto crowded =
            from + byte_finder::Find_Crowded_Group(bytes.subspan(from), Marke_Byte, Marke_Pairs);
        if (crowded > counted) {
            // The groups skipped complete no marker; the one right before `crowded` is sparse.
            const auto fresh = Fresh_Start(bytes, crowded);
            count = Pair_Count{base + std::int64_t(fresh)};
            if (const auto found = count.Count(bytes, base, fresh, crowded))
                return found;
        }
        from = crowded;
    }
}

// Reads on from the current position as the pair count does, up to the first byte of the pair
// that completes 27 pairs, and yields that byte's position; the savegame is then right after it.
// Nothing: the end of the file, with the end condition set.
std::optional<std::int64_t> Scan_To_Marke_End(Spielstand& spielstand) {
    Scan_Reader reader(spielstand);
    Pair_Count count{spielstand.Last_Read_Position()}; // the offset of the next byte
    for (;;) {
        const auto bytes = reader.Bytes();
        if (bytes.empty()) {
            spielstand.Read_Byte(); // fails: the end condition as the step-by-step scan leaves it
            return std::nullopt;
        }
        const std::int64_t base = spielstand.Last_Read_Position();
        if (const auto found = Count_Through(bytes, base, count)) {
            reader.Skip(*found + 1);
            return base + std::int64_t(*found) + 1;
        }
        reader.Skip(bytes.size());
    }
}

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
        const auto pair_start = Scan_To_Marke_End(spielstand);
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
