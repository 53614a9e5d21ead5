#include "scan.h"

#include "hq_block.h"
#include "kaserne_block.h"

#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMGARD_X86_64 1
#endif

namespace savegame {

namespace {

// Appends the index of every set bit of `mask`, the bytes from `base` on that matched.
inline std::size_t Append_Matches(std::uint64_t mask, std::size_t base, std::uint32_t* indices,
                                  std::size_t count) {
    for (; mask != 0; mask &= mask - 1)
        indices[count++] = std::uint32_t(base + std::size_t(__builtin_ctzll(mask)));
    return count;
}

std::size_t Append_Tail(std::span<const std::uint8_t> bytes, std::size_t index, std::uint8_t value,
                        std::uint32_t* indices, std::size_t count) {
    for (; index < bytes.size(); ++index)
        if (bytes[index] == value)
            indices[count++] = std::uint32_t(index);
    return count;
}

#ifdef VELMGARD_X86_64
// The two loops below differ only in the width of their comparisons; each must stay one plain
// loop, since a call per 64 bytes would cost more than the comparisons themselves.
std::size_t Find_All_Equal_Sse2(std::span<const std::uint8_t> bytes, std::uint8_t value,
                                std::uint32_t* indices) {
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
    const auto* data = bytes.data();
    std::size_t count = 0;
    std::size_t index = 0;
    for (; index + 64 <= bytes.size(); index += 64) {
        std::uint64_t mask = 0;
        for (int part = 0; part < 4; ++part) {
            const auto chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + index + 16 * part));
            const auto bits = std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted)));
            mask |= std::uint64_t(bits) << (16 * part);
        }
        count = Append_Matches(mask, index, indices, count);
    }
    return Append_Tail(bytes, index, value, indices, count);
}

__attribute__((target("avx2"))) std::size_t Find_All_Equal_Avx2(std::span<const std::uint8_t> bytes,
                                                                std::uint8_t value,
                                                                std::uint32_t* indices) {
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(value));
    const auto* data = bytes.data();
    std::size_t count = 0;
    std::size_t index = 0;
    for (; index + 64 <= bytes.size(); index += 64) {
        const auto low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + index));
        const auto high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + index + 32));
        const auto low_bits = std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
        const auto high_bits = std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
        count = Append_Matches(std::uint64_t(high_bits) << 32 | low_bits, index, indices, count);
    }
    return Append_Tail(bytes, index, value, indices, count);
}
#endif

} // namespace

std::size_t Find_All_Equal(std::span<const std::uint8_t> bytes, std::uint8_t value,
                           std::uint32_t* indices) {
#ifdef VELMGARD_X86_64
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? Find_All_Equal_Avx2(bytes, value, indices)
                : Find_All_Equal_Sse2(bytes, value, indices);
#else
    return Append_Tail(bytes, 0, value, indices, 0);
#endif
}

// The pair count depends on nothing but where the 0x80 bytes stand: any other byte read as a
// pair's first byte only sets the count back to 0. So the scan visits the 0x80 bytes alone
// and keeps, as offsets, where the next pair begins and where the last counted pair began.
std::optional<std::int64_t> Scan_To_HQ_Marke_End(Spielstand& spielstand) {
    std::int64_t next_first = spielstand.Last_Read_Position(); // offset of the next byte
    std::int64_t last_pair = -3;
    int pairs = 0;
    for (;;) {
        const auto bytes = spielstand.Buffered_Bytes();
        if (bytes.empty()) {
            spielstand.Read_Byte(); // fails: the end condition as the step-by-step scan leaves it
            return std::nullopt;
        }
        const std::int64_t base = spielstand.Last_Read_Position();
        std::int64_t found = -1;
        For_Each_Equal(bytes, HQ_Layout::Marke_Byte, [&](std::size_t index) {
            const std::int64_t at = base + std::int64_t(index);
            if (at < next_first)
                return true; // a pair's second byte, never examined
            pairs = (at == next_first && last_pair == at - 2) ? pairs + 1 : 1;
            last_pair = at;
            next_first = at + 2;
            if (pairs < HQ_Layout::Marke_Pairs)
                return true;
            found = at;
            return false;
        });
        if (found >= 0) {
            spielstand.Skip_Buffered(std::size_t(found - base + 1));
            return found + 1;
        }
        spielstand.Skip_Buffered(bytes.size());
    }
}

// An attempt starts at each byte that no earlier attempt consumed; any byte but 0x58 ends
// its attempt at once, so only the 0x58 bytes need a look.
bool Scan_Through_Kaserne_Marke(Spielstand& spielstand) {
    const auto& marke = Kaserne_Layout::Marke;
    for (;;) {
        const auto bytes = spielstand.Buffered_Bytes();
        if (bytes.empty()) {
            spielstand.Read_Byte(); // fails and sets the end condition
            return false;
        }
        std::size_t next_attempt = 0;
        std::optional<std::size_t> stop; // where the marker ends, or an attempt leaves the buffer
        bool matched = false;
        For_Each_Equal(bytes, marke[0], [&](std::size_t index) {
            if (index < next_attempt)
                return true;
            if (index + marke.size() > bytes.size()) {
                stop = index;
                return false;
            }
            std::size_t at = 1;
            while (at < marke.size() && bytes[index + at] == marke[at])
                ++at;
            matched = at == marke.size();
            next_attempt = index + std::min(at, marke.size() - 1) + 1;
            if (matched)
                stop = next_attempt;
            return !matched;
        });
        if (matched) {
            spielstand.Skip_Buffered(*stop);
            return true;
        }
        if (!stop) {
            spielstand.Skip_Buffered(bytes.size());
            continue;
        }
        // An attempt that runs past the buffered bytes: read it byte by byte.
        spielstand.Skip_Buffered(*stop + 1);
        std::size_t at = 1;
        while (at < marke.size() && spielstand.Read_Byte() == marke[at])
            ++at;
        if (at == marke.size())
            return true;
        if (spielstand.At_End())
            return false;
    }
}

} // namespace savegame
