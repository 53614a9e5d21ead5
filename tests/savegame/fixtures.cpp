/*
 * Builds the test savegames: a private temporary directory per test, whole-file reads and writes,
 * and byte placement by 1-based position, with helpers that lay down the HQ and barracks markers
 * and list which positions a patch changed.
 */
#include "fixtures.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fixtures {

Temp_Dir::Temp_Dir() {
    // The process-wide counter keeps names apart within one run even if random_device repeats a
    // value.
    static std::atomic<int> counter{0};
    std::random_device random;
    const auto name = "velmgard-test-" + std::to_string(random()) + "-" + std::to_string(counter++);
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
}

Temp_Dir::~Temp_Dir() {
    // Error-code overloads, so the destructor never throws, even when removal fails.
    std::error_code ignored;
    // A test may have taken away the write permission to provoke a failure.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void Write_File(const std::filesystem::path& path, const Bytes& bytes) {
    // Truncates, so a fixture rewritten at the same path holds only the new bytes; the stream
    // state is checked once, after the write.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write fixture " + path.string());
}

Bytes Read_File(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read fixture " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Filler(std::size_t size, std::uint8_t value) {
    return Bytes(size, value);
}

void Put(Bytes& bytes, std::int64_t position, const Bytes& values) {
    const auto offset = static_cast<std::size_t>(position - 1);
    // Grows with 0x11 filler: putting 3 bytes at position 5 of a 2-byte vector makes it 7 bytes,
    // with positions 3 and 4 as filler.
    if (bytes.size() < offset + values.size())
        bytes.resize(offset + values.size(), 0x11);
    std::copy(values.begin(), values.end(), bytes.begin() + std::ptrdiff_t(offset));
}

void Put(Bytes& bytes, std::int64_t position, std::initializer_list<std::uint8_t> values) {
    Put(bytes, position, Bytes(values));
}

void Put_HQ_Marke(Bytes& bytes, std::int64_t position, std::uint8_t second) {
    // Pairs start at position, position+2, up to position+52, so the marker covers 54 bytes.
    for (int pair = 0; pair < 27; ++pair)
        Put(bytes, position + 2 * pair, {0x80, second});
}

void Put_Kaserne_Marke(Bytes& bytes, std::int64_t position) {
    Put(bytes, position, {0x58, 0x02, 0x00, 0x03});
}

std::vector<std::int64_t> Changed_Positions(const Bytes& before, const Bytes& after) {
    if (before.size() != after.size())
        throw std::runtime_error("the file's length changed");
    std::vector<std::int64_t> changed;
    for (std::size_t offset = 0; offset < before.size(); ++offset)
        if (before[offset] != after[offset])
            changed.push_back(std::int64_t(offset) + 1);
    return changed;
}

} // namespace fixtures
