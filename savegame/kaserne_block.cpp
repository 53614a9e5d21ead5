#include "kaserne_block.h"

#include "byte_finder.h"
#include "maximise_guard.h"
#include "savegame_error.h"
#include "scan_reader.h"

#include <algorithm>
#include <limits>

namespace savegame {

using namespace Kaserne_Layout;

namespace {

// The search reads in attempts: one begins at each byte that no earlier attempt consumed and
// reads on while the bytes match the marker; the byte that fails to match ends it and is
// consumed with it. Only an attempt that begins with 0x58 reads more than one byte, and none
// reads more than four.

struct Attempt {
    enum class Kind { None, Matched, Past_The_End } kind;
    std::size_t index; // Matched: right after the marker; Past_The_End: where the attempt begins
};

// Whether an attempt surely begins at bytes[index], given that one begins at bytes[next]: it
// does when none of the three bytes before it, from `next` on, is 0x58.
bool Attempt_Surely_Begins_At(std::span<const std::uint8_t> bytes, std::size_t next,
                              std::size_t index) {
    for (std::size_t back = 1; back < Marke.size() && index >= next + back; ++back)
        if (bytes[index - back] == Marke[0])
            return false;
    return true;
}

// Runs the attempts from bytes[from], where one begins, through the one that holds bytes[last].
// Yields the outcome, and in `next` where the attempt after them begins.
Attempt Run_Attempts(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t last,
                     std::size_t& next) {
    next = from;
    while (next <= last) {
        if (bytes[next] != Marke[0]) {
            ++next;
            continue;
        }
        if (next + Marke.size() > bytes.size())
            return {Attempt::Kind::Past_The_End, next};
        std::size_t matched = 1;
        while (matched < Marke.size() && bytes[next + matched] == Marke[matched])
            ++matched;
        if (matched == Marke.size())
            return {Attempt::Kind::Matched, next + matched};
        next += matched + 1;
    }
    return {Attempt::Kind::None, next};
}

// Follows the attempts through `bytes`, whose first byte begins one. Every marker begins with
// 58 02, so the attempts are run only around those two bytes, from a byte where one surely
// begins, and at a last byte 0x58, whose attempt may go on past the end.
Attempt Follow_Attempts(std::span<const std::uint8_t> bytes) {
    std::size_t next = 0;
    while (next < bytes.size()) {
        auto candidate = next + byte_finder::Find_Pair(bytes.subspan(next), Marke[0], Marke[1]);
        if (candidate == bytes.size()) {
            if (bytes.back() != Marke[0])
                break;
            candidate = bytes.size() - 1;
        }
        auto from = candidate;
        while (!Attempt_Surely_Begins_At(bytes, next, from))
            --from;
        const auto attempt = Run_Attempts(bytes, from, candidate, next);
        if (attempt.kind != Attempt::Kind::None)
            return attempt;
    }
    return {Attempt::Kind::None, bytes.size()};
}

// Reads on from the current position as the step-by-step search does, through the first
// complete marker. Yields whether it found one; if not, the end condition is set.
bool Scan_Through_Marke(Spielstand& spielstand) {
    Scan_Reader reader(spielstand);
    for (;;) {
        const auto bytes = reader.Bytes();
        if (bytes.empty()) {
            spielstand.Read_Byte(); // fails and sets the end condition
            return false;
        }
        const auto attempt = Follow_Attempts(bytes);
        if (attempt.kind == Attempt::Kind::Matched) {
            reader.Skip(attempt.index);
            return true;
        }
        if (attempt.kind == Attempt::Kind::None) {
            reader.Skip(bytes.size());
            continue;
        }
        // An attempt that runs past the buffered bytes: read it byte by byte.
        reader.Skip(attempt.index + 1);
        std::size_t matched = 1;
        while (matched < Marke.size() && spielstand.Read_Byte() == Marke[matched])
            ++matched;
        if (matched == Marke.size())
            return true;
        if (spielstand.At_End())
            return false;
    }
}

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
    if (spielstand.At_End() || !Scan_Through_Marke(spielstand))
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
