// Measures how fast the HQ and barracks searches run through a large savegame, against
// plainly reading the same file with read() in pieces of the savegame's read buffer, all in one
// run on one file.
//
//   scan_benchmark [path] [size in MiB]     (defaults: a temporary file of 1024 MiB)
//
// The file is made anew with pseudo-random content (every byte value, so marker bytes
// turn up every few hundred bytes as in a real savegame) and a few whole markers.

#include "hq_block.h"
#include "kaserne_block.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Make_Savegame(const std::filesystem::path& path, std::int64_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::mt19937_64 random(42);
    std::vector<std::uint64_t> chunk(1 << 17); // 1 MiB
    const auto chunk_bytes = std::int64_t(chunk.size() * sizeof(std::uint64_t));
    for (std::int64_t written = 0; written < size; written += chunk_bytes) {
        for (auto& word : chunk)
            word = random();
        auto* bytes = reinterpret_cast<unsigned char*>(chunk.data());
        // A few markers, at every 128th MiB.
        if (written % (std::int64_t{128} << 20) == 0) {
            for (int pair = 0; pair < 27; ++pair)
                bytes[1000 + 2 * pair] = 0x80, bytes[1001 + 2 * pair] = 0x00;
            bytes[5000] = 0x58, bytes[5001] = 0x02, bytes[5002] = 0x00, bytes[5003] = 0x03;
        }
        out.write(reinterpret_cast<const char*>(bytes),
                  std::streamsize(std::min(chunk_bytes, size - written)));
    }
}

double Seconds_Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The yardstick: the same pieces as the savegame's reads, straight from the system.
double Raw_Read_Seconds(const std::filesystem::path& path, std::int64_t& checksum) {
    const auto start = Clock::now();
    const int file = ::open(path.c_str(), O_RDONLY);
    std::vector<unsigned char> buffer(savegame::Spielstand::Default_Read_Buffer_Size);
    ssize_t got = 0;
    while ((got = ::read(file, buffer.data(), buffer.size())) > 0)
        checksum += buffer[std::size_t(got) - 1];
    ::close(file);
    return Seconds_Since(start);
}

double Resident_Megabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

template <typename Find>
double Scan_Seconds(const std::filesystem::path& path, Find find, int& blocks) {
    const auto start = Clock::now();
    savegame::Spielstand spielstand;
    spielstand.Open_For_Reading(path);
    while (find(spielstand))
        ++blocks;
    return Seconds_Since(start);
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path path =
        argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "velmgard-benchmark.sav";
    const std::int64_t mebibytes = argc > 2 ? std::stoll(argv[2]) : 1024;
    const std::int64_t size = mebibytes << 20;

    std::printf("making a savegame of %lld MiB at %s\n", static_cast<long long>(mebibytes),
                path.string().c_str());
    Make_Savegame(path, size);
    std::int64_t checksum = 0;
    Raw_Read_Seconds(path, checksum); // warm the page cache, so every pass reads from memory

    // The best of a few rounds, taken in turns, so that a busy moment of the machine does not
    // count against one of the three alone.
    int hq_blocks = 0, kaserne_blocks = 0;
    double raw = 1e9, hq = 1e9, kaserne = 1e9;
    for (int round = 0; round < 5; ++round) {
        hq_blocks = kaserne_blocks = 0;
        raw = std::min(raw, Raw_Read_Seconds(path, checksum));
        hq = std::min(hq, Scan_Seconds(path, savegame::Find_Next_HQ_Block, hq_blocks));
        kaserne = std::min(kaserne,
                           Scan_Seconds(path, savegame::Find_Next_Kaserne_Block, kaserne_blocks));
    }
    std::filesystem::remove(path);
    // The peak of the whole run, the making of the file included; it does not grow with the file.
    const double resident = Resident_Megabytes();

    const double megabytes = double(size) / 1e6;
    std::printf("raw read      %8.0f MB/s\n", megabytes / raw);
    std::printf("HQ scan       %8.0f MB/s  (%d blocks)  scan/raw %.2f\n", megabytes / hq, hq_blocks,
                raw / hq);
    std::printf("barracks scan %8.0f MB/s  (%d blocks)  scan/raw %.2f\n", megabytes / kaserne,
                kaserne_blocks, raw / kaserne);
    std::printf("peak resident memory %.1f MB\n", resident);
    return (checksum >= 0) ? 0 : 1;
}
