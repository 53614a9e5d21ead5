#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace savegame {

// The platform's file: one descriptor on a regular file, opened in binary mode, positioned
// reads and writes. Reports failures as Savegame_Error naming the path.
// Move-only; closes itself in its destructor.
class File_Handle {
public:
    // Patch: reading and writing an existing file, so that a maximise can check the bytes it
    // relies on through the very descriptor it writes with.
    enum class Mode { Read, Write_Create, Patch };

    File_Handle() = default;
    File_Handle(const File_Handle&) = delete;
    File_Handle& operator=(const File_Handle&) = delete;
    File_Handle(File_Handle&& other) noexcept;
    File_Handle& operator=(File_Handle&& other) noexcept;
    ~File_Handle();

    void Open(const std::filesystem::path& path, Mode mode);
    void Close() noexcept;
    // Closes and reports what the system says, which for a written file may be a late
    // write error.
    void Close_Checked();
    bool Is_Open() const noexcept { return descriptor_ >= 0; }
    const std::filesystem::path& Path() const noexcept { return path_; }

    // Reads up to count bytes at offset; fewer only at the end of the file.
    std::size_t Read_At(std::int64_t offset, std::uint8_t* into, std::size_t count);
    // Writes all count bytes at offset.
    void Write_At(std::int64_t offset, const std::uint8_t* bytes, std::size_t count);
    std::int64_t Size() const;

private:
    int descriptor_ = -1;
    std::filesystem::path path_;
};

} // namespace savegame
