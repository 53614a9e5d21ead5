#pragma once

#include "file_handle.h"
#include "savegame_error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <vector>

namespace savegame {

// Positions count the savegame's bytes from 1; byte offset = position - 1.
using Position = std::int32_t;

// The one place where the savegame's 1-based positions meet the system's 0-based offsets.
constexpr std::int64_t Offset_Of(Position position) {
    return std::int64_t{position} - 1;
}

// Whether `length` bytes from `first` on can all be named by positions.
constexpr bool Block_Nameable(std::int64_t first, std::int64_t length) {
    return first >= 1 && first + length - 1 <= std::numeric_limits<Position>::max();
}

struct Marke_Check;

// Where a load and "jump back" put the search.
inline constexpr Position Suchstart = 600000;

// The loaded savegame: at most one open file, its next position and its end condition.
// Reads are buffered; the buffer is dropped on every open and close, so a reopen after a
// maximise sees every byte written. Every operation not marked noexcept may throw
// Savegame_Error. Move-only; the destructor closes the file.
class Spielstand {
public:
    // Large enough that a scan costs a few system calls per megabyte.
    static constexpr std::size_t Default_Read_Buffer_Size = std::size_t{256} << 10;

    // Reads take up to read_buffer_size bytes at a time (at least 1); tests make it small, so
    // that markers and blocks cross the buffer's edges.
    explicit Spielstand(std::size_t read_buffer_size = Default_Read_Buffer_Size);
    Spielstand(const Spielstand&) = delete;
    Spielstand& operator=(const Spielstand&) = delete;
    Spielstand(Spielstand&&) noexcept = default;
    Spielstand& operator=(Spielstand&&) noexcept = default;
    ~Spielstand() = default;

    void Open_For_Reading(const std::filesystem::path& path);
    // Never truncates; creates a missing file, as the platform's open for writing does.
    void Open_For_Writing(const std::filesystem::path& path);
    // With nothing open it does nothing. Throws only when the system reports that bytes
    // written could not be stored.
    void Close_File();

    // Makes the end condition false, so a search after "jump back" scans again.
    void Seek_Position(Position position);
    // On a missing byte: yields a value that equals no marker byte, so that a failed read
    // never completes a marker; sets the end condition and leaves the next position where it was.
    std::uint8_t Read_Byte();
    void Write_Byte(std::uint8_t value);
    void Write_Word(std::int16_t value);
    Position Last_Read_Position() const;
    bool At_End() const;

    void Rewind_To_Scan_Start();
    void Load_At_Scan_Start(const std::filesystem::path& path);

    bool Is_Open() const noexcept { return file_.Is_Open(); }

private:
    // The one way a maximise opens the file: it checks the block through the handle it then
    // writes with.
    friend void Open_Block_For_Patch(Spielstand& spielstand, const std::filesystem::path& path,
                                     Position fundposition, int length, const Marke_Check& marke);
    friend class Scan_Reader;

    enum class Access { Reading, Writing };

    // Closes a file into which nothing was written, so no late write error can arise.
    void Close_Unwritten() noexcept;

    void Open(const std::filesystem::path& path, File_Handle::Mode mode);
    void Require_Open(Operation operation) const;
    void Require_Access(Access access, Operation operation) const;
    void Write_Bytes(const std::uint8_t* bytes, std::size_t count);
    bool Fill_Buffer();
    std::span<const std::uint8_t> Buffered_Bytes();
    void Skip_Buffered(std::size_t n);

    File_Handle file_;
    Access access_ = Access::Reading;
    std::int64_t next_offset_ = 0; // next position - 1, kept wide so it cannot overflow
    bool at_end_ = false;

    std::size_t read_buffer_size_;
    std::vector<std::uint8_t> buffer_;
    std::int64_t buffer_offset_ = 0; // file offset of buffer_[0]
    std::size_t buffer_length_ = 0;
};

} // namespace savegame
