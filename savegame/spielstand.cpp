/*
 * Implements the loaded savegame over one File_Handle. Reads come from a buffer that is refilled
 * at next_offset_ whenever that offset leaves it; writes go straight to the handle and do not
 * touch the buffer. Both stop at the last byte a 32-bit position can name. Read_Byte,
 * Buffered_Bytes and Skip_Buffered share next_offset_ and at_end_, so mixing them keeps one
 * position.
 */
#include "spielstand.h"

#include "savegame_error.h"

#include <algorithm>
#include <limits>

namespace savegame {

namespace {

// What a Read_Byte that found no byte yields: neither an HQ nor a barracks marker byte.
constexpr std::uint8_t Failed_Read_Value = 0xFF;

// A position past the largest 32-bit position cannot be named, so no byte there is read.
constexpr std::int64_t Last_Nameable_Offset = Offset_Of(std::numeric_limits<Position>::max());

} // namespace

// Clamped to at least 1, so Fill_Buffer always asks for a byte and an empty read can only mean the
// file's end.
Spielstand::Spielstand(std::size_t read_buffer_size)
    : read_buffer_size_(std::max<std::size_t>(read_buffer_size, 1)) {}

void Spielstand::Open_For_Reading(const std::filesystem::path& path) {
    Open(path, File_Handle::Mode::Read);
}

void Spielstand::Open_For_Writing(const std::filesystem::path& path) {
    Open(path, File_Handle::Mode::Write_Create);
}

// Closing first drops the old buffer and reports any write error of the previous file before the
// new one opens; next_offset_ 0 is position 1.
void Spielstand::Open(const std::filesystem::path& path, File_Handle::Mode mode) {
    Close_File();
    file_.Open(path, mode);
    access_ = mode == File_Handle::Mode::Read ? Access::Reading : Access::Writing;
    next_offset_ = 0;
    at_end_ = false;
}

void Spielstand::Close_File() {
    buffer_length_ = 0;
    buffer_offset_ = 0;
    file_.Close_Checked();
}

void Spielstand::Close_Unwritten() noexcept {
    buffer_length_ = 0;
    buffer_offset_ = 0;
    file_.Close();
}

void Spielstand::Seek_Position(Position position) {
    Require_Open(Operation::Seek);
    if (position < 1)
        throw Savegame_Error(Operation::Seek, file_.Path(), Reason::Position_Below_1);
    // Only the offset moves: the buffer stays, and Buffered_Bytes reuses it if the new offset
    // falls inside it. Position 600000 becomes offset 599999.
    next_offset_ = Offset_Of(position);
    at_end_ = false;
}

std::uint8_t Spielstand::Read_Byte() {
    const auto bytes = Buffered_Bytes();
    if (bytes.empty()) {
        at_end_ = true;
        return Failed_Read_Value;
    }
    ++next_offset_;
    at_end_ = false;
    return bytes.front();
}

void Spielstand::Write_Byte(std::uint8_t value) {
    Write_Bytes(&value, 1);
}

// Little-endian, low byte first: -2 becomes 0xFFFE and is written as FE FF.
void Spielstand::Write_Word(std::int16_t value) {
    const auto word = static_cast<std::uint16_t>(value);
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word & 0xFF),
                                   static_cast<std::uint8_t>(word >> 8)};
    Write_Bytes(bytes, 2);
}

Position Spielstand::Last_Read_Position() const {
    Require_Open(Operation::Read);
    // next position - 1, and the next position is next_offset_ + 1.
    return static_cast<Position>(next_offset_);
}

bool Spielstand::At_End() const {
    Require_Open(Operation::Read);
    return at_end_;
}

void Spielstand::Rewind_To_Scan_Start() {
    Seek_Position(Suchstart);
}

void Spielstand::Load_At_Scan_Start(const std::filesystem::path& path) {
    Open_For_Reading(path);
    Seek_Position(Suchstart);
}

// Refills only when next_offset_ lies outside the buffered range, then returns the rest of the
// buffer, capped so that no byte past the last nameable position is handed out: at offset
// 2147483646 only one byte is returned.
std::span<const std::uint8_t> Spielstand::Buffered_Bytes() {
    Require_Access(Access::Reading, Operation::Read);
    const bool in_buffer = next_offset_ >= buffer_offset_ &&
                           next_offset_ < buffer_offset_ + std::int64_t(buffer_length_);
    if (!in_buffer && !Fill_Buffer())
        return {};
    const auto start = static_cast<std::size_t>(next_offset_ - buffer_offset_);
    auto length = buffer_length_ - start;
    // Stop at the last position a 32-bit position can name.
    const auto nameable = Last_Nameable_Offset + 1 - next_offset_;
    if (std::int64_t(length) > nameable)
        length = static_cast<std::size_t>(std::max<std::int64_t>(nameable, 0));
    return {buffer_.data() + start, length};
}

// No check here: callers move over at most the bytes of the last span that Buffered_Bytes
// returned.
void Spielstand::Skip_Buffered(std::size_t n) {
    next_offset_ += static_cast<std::int64_t>(n);
    at_end_ = false;
}

bool Spielstand::Fill_Buffer() {
    if (next_offset_ > Last_Nameable_Offset)
        return false;
    if (buffer_.size() != read_buffer_size_)
        buffer_.resize(read_buffer_size_);
    buffer_offset_ = next_offset_;
    // Cleared before the read, so if Read_At throws, the buffer claims no bytes and the next call
    // refills.
    buffer_length_ = 0;
    buffer_length_ = file_.Read_At(next_offset_, buffer_.data(), buffer_.size());
    return buffer_length_ > 0;
}

void Spielstand::Write_Bytes(const std::uint8_t* bytes, std::size_t count) {
    Require_Access(Access::Writing, Operation::Write);
    // The last byte written must be nameable: at offset 2147483646 a two-byte word would end one
    // past it and is refused.
    if (next_offset_ + std::int64_t(count) - 1 > Last_Nameable_Offset)
        throw Savegame_Error(Operation::Write, file_.Path(), Reason::Position_Not_Nameable);
    file_.Write_At(next_offset_, bytes, count);
    next_offset_ += static_cast<std::int64_t>(count);
}

void Spielstand::Require_Open(Operation operation) const {
    if (!file_.Is_Open())
        throw Savegame_Error(operation, {}, Reason::Nothing_Open);
}

void Spielstand::Require_Access(Access access, Operation operation) const {
    Require_Open(operation);
    if (access_ != access)
        throw Savegame_Error(operation, file_.Path(), Reason::Wrong_Access);
}

} // namespace savegame
