#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Read buffers of 1 to this many bytes put every marker and block across a buffer's edge, at
// every offset in turn.
inline constexpr std::size_t Largest_Small_Buffer = 64;

// A directory of its own under the system's temporary directory, removed with everything in it.
class Temp_Dir {
public:
    Temp_Dir();
    Temp_Dir(const Temp_Dir&) = delete;
    Temp_Dir& operator=(const Temp_Dir&) = delete;
    ~Temp_Dir();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void Write_File(const std::filesystem::path& path, const Bytes& bytes);
Bytes Read_File(const std::filesystem::path& path);

// `size` bytes of filler that holds neither an HQ nor a barracks marker byte.
Bytes Filler(std::size_t size, std::uint8_t value = 0x11);

// Writes `values` into `bytes` from the 1-based `position` on, growing it as needed.
void Put(Bytes& bytes, std::int64_t position, std::initializer_list<std::uint8_t> values);
void Put(Bytes& bytes, std::int64_t position, const Bytes& values);

// An HQ marker (27 pairs of 0x80 and `second`) at 1-based `position`.
void Put_HQ_Marke(Bytes& bytes, std::int64_t position, std::uint8_t second = 0x3C);
// The barracks marker 58 02 00 03 at 1-based `position`.
void Put_Kaserne_Marke(Bytes& bytes, std::int64_t position);

// The 1-based positions at which `after` differs from `before` (which must have its length).
std::vector<std::int64_t> Changed_Positions(const Bytes& before, const Bytes& after);

} // namespace fixtures
