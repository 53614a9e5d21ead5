/*
 * Opens a savegame for patching only after checking, through the very descriptor that will write,
 * that the block and its marker still lie in the file unchanged. Open_Block_For_Patch works out
 * the span that covers both, checks it is nameable, reopens the file in Patch mode, reads the
 * marker span with Marke_Bytes_At and compares it stride by stride with Marke_Stands; any failure
 * closes the file unwritten and rethrows.
 */
#include "maximise_guard.h"

#include "savegame_error.h"

#include <algorithm>
#include <vector>

namespace savegame {

namespace {

// The marker's bytes as they stand in the file now, from its first checked byte to its last.
std::vector<std::uint8_t> Marke_Bytes_At(File_Handle& file, Position first, std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    // Shrinks to what was actually read, which is shorter only when the file ends inside the span.
    bytes.resize(file.Read_At(Offset_Of(first), bytes.data(), bytes.size()));
    return bytes;
}

bool Marke_Stands(const std::vector<std::uint8_t>& found, const Marke_Check& marke) {
    for (std::size_t index = 0; index < marke.bytes.size(); ++index) {
        const auto at = index * std::size_t(marke.stride);
        if (at >= found.size() || found[at] != marke.bytes[index])
            return false;
    }
    return true;
}

} // namespace

void Open_Block_For_Patch(Spielstand& spielstand, const std::filesystem::path& path,
                          Position fundposition, int length, const Marke_Check& marke) {
    // Spans from the first checked byte to the last: HQ, stride 2 and 27 bytes, gives 2 * 26 + 1 =
    // 53; barracks, stride 1 and 4 bytes, gives 4.
    const int marke_length = marke.stride * (int(marke.bytes.size()) - 1) + 1;
    // A negative offset puts the span's start before the block: barracks gives -(34 + 4 - 1) =
    // -37.
    const std::int64_t first = std::int64_t{fundposition} + std::min(0, marke.offset);
    // Exclusive end: for HQ, max(32, 55 + 53) makes it fundposition + 108.
    const std::int64_t end =
        std::int64_t{fundposition} + std::max(length, marke.offset + marke_length);
    if (!Block_Nameable(first, end - first))
        throw Savegame_Error(Operation::Maximise, path, Reason::Block_Not_Nameable);

    spielstand.Close_File();
    spielstand.Open(path, File_Handle::Mode::Patch);
    auto& file = spielstand.file_;
    try {
        if (Offset_Of(Position(end - 1)) >= file.Size())
            throw Savegame_Error(Operation::Maximise, path, Reason::Block_Outside_File);
        const auto found =
            Marke_Bytes_At(file, fundposition + marke.offset, std::size_t(marke_length));
        // Checked apart from the size test above, since the marker span can end after the block's
        // last byte.
        if (found.size() < std::size_t(marke_length))
            throw Savegame_Error(Operation::Maximise, path, Reason::Block_Outside_File);
        if (!Marke_Stands(found, marke))
            throw Savegame_Error(Operation::Maximise, path, Reason::Marke_Changed);
    } catch (const Savegame_Error&) {
        // Nothing has been written yet, so closing here leaves the file as it was and nothing
        // open.
        spielstand.Close_Unwritten();
        throw;
    }
    spielstand.Seek_Position(fundposition);
}

} // namespace savegame
