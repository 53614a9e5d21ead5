/*
 * Implements the byte finders as portable loops and, on x86-64 with GCC or Clang, as SSE2 and AVX2
 * loops, and sends each public call to one of them. The calls without an instruction set use the
 * last entry of Usable_Instruction_Sets, fixed at the first such call. The calls with a set let a
 * caller pick one, and a set that this build has no code for falls to the portable loop. The pair
 * finders scan whole blocks in registers and hand the bytes past the last whole block to
 * Find_Pair_From. The group finders look only at whole groups.
 */
#include "byte_finder.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Set only on x86-64 with GCC or Clang. Without it, the vector finders are not built and every set
// runs the portable code.
#define VELMGARD_X86_64 1
#endif

namespace savegame::byte_finder {

namespace {

std::size_t Count_Equal(const std::uint8_t* bytes, std::size_t size, std::uint8_t value) {
    std::size_t count = 0;
    for (std::size_t index = 0; index < size; ++index)
        count += bytes[index] == value;
    return count;
}

// Tests each group's count together with the previous group's count. This is a window of 512 bytes
// moving by 256, so a cluster that crosses a group edge is still caught. With at_least 3 and
// counts 1 and 2 in groups 0 and 1, group 0 is skipped since nothing comes before it, and group 1
// gives 1 + 2 = 3, so the result is 256. Bytes after the last whole group are never counted: a
// span of 600 bytes has two groups and yields 512 if no group qualifies.
std::size_t Find_Crowded_Group_Portable(std::span<const std::uint8_t> bytes, std::uint8_t value,
                                        int at_least) {
    const std::size_t groups = bytes.size() / Group_Size;
    std::size_t before = 0;
    for (std::size_t group = 0; group < groups; ++group) {
        const auto count = Count_Equal(bytes.data() + group * Group_Size, Group_Size, value);
        if (group > 0 && before + count >= std::size_t(at_least))
            return group * Group_Size;
        before = count;
    }
    return groups * Group_Size;
}

// Stops one byte short of the end, since a first byte in the last place has no second. A span of 0
// or 1 bytes yields its size. Serves as the portable finder and as the tail of the vector ones.
std::size_t Find_Pair_From(std::span<const std::uint8_t> bytes, std::size_t index,
                           std::uint8_t first, std::uint8_t second) {
    for (; index + 1 < bytes.size(); ++index)
        if (bytes[index] == first && bytes[index + 1] == second)
            return index;
    return bytes.size();
}

#ifdef VELMGARD_X86_64
// The loops below keep to one rarely taken branch per group or per 64 or 128 bytes: a branch that
// is often taken, as one per marker byte, would cost more than all the comparisons.

// Each byte of `sum` counts up to 255; yields the sum of them all.
int Sum_Of_Bytes(__m128i sum) {
    // _mm_sad_epu8 against zero adds each 8 bytes into one 64-bit half. Adding the high half to
    // the low one gives the total, which fits easily in an int.
    const auto halves = _mm_sad_epu8(sum, _mm_setzero_si128());
    return _mm_cvtsi128_si32(_mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves)));
}

std::size_t Find_Crowded_Group_Sse2(std::span<const std::uint8_t> bytes, std::uint8_t value,
                                    int at_least) {
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
    const std::size_t groups = bytes.size() / Group_Size;
    int before = 0;
    for (std::size_t group = 0; group < groups; ++group) {
        const auto* data = bytes.data() + group * Group_Size;
        __m128i sum = _mm_setzero_si128();
        for (std::size_t part = 0; part < Group_Size / 16; ++part) {
            const auto chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
            // An equal byte compares as 0xFF, that is −1, so subtracting it adds 1. With 16 pieces
            // per group, a lane counts at most 16, well below the 255 it can hold.
            sum = _mm_sub_epi8(sum, _mm_cmpeq_epi8(chunk, wanted));
        }
        const int count = Sum_Of_Bytes(sum);
        if (group > 0 && before + count >= at_least)
            return group * Group_Size;
        before = count;
    }
    return groups * Group_Size;
}

std::size_t Find_Pair_Sse2(std::span<const std::uint8_t> bytes, std::uint8_t first,
                           std::uint8_t second) {
    const __m128i wanted_first = _mm_set1_epi8(static_cast<char>(first));
    const __m128i wanted_second = _mm_set1_epi8(static_cast<char>(second));
    const auto* data = bytes.data();
    std::size_t index = 0;
    // The second bytes are read one further on: the loop stops a byte short of the end.
    for (; index + 65 <= bytes.size(); index += 64) {
        __m128i pairs[4];
        for (int part = 0; part < 4; ++part) {
            const auto* at = data + index + 16 * part;
            const auto firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const auto seconds = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
            pairs[part] = _mm_and_si128(_mm_cmpeq_epi8(firsts, wanted_first),
                                        _mm_cmpeq_epi8(seconds, wanted_second));
        }
        const auto any =
            _mm_or_si128(_mm_or_si128(pairs[0], pairs[1]), _mm_or_si128(pairs[2], pairs[3]));
        // One movemask per 64 bytes decides whether any pair is there. Only then are the four
        // masks joined into one 64-bit mask, whose lowest set bit is the first pair's offset from
        // index.
        if (_mm_movemask_epi8(any) == 0)
            continue;
        std::uint64_t mask = 0;
        for (int part = 0; part < 4; ++part)
            mask |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(pairs[part]))) << (16 * part);
        return index + std::size_t(__builtin_ctzll(mask));
    }
    // Whatever is left after the last whole 64-byte block goes byte by byte from where the blocks
    // stopped.
    return Find_Pair_From(bytes, index, first, second);
}

__attribute__((target("avx2"))) int Sum_Of_Bytes_Avx2(__m256i sum) {
    // Yields four 64-bit sums, one per 8 bytes. The two 128-bit halves are added, then the two
    // 64-bit halves, as in Sum_Of_Bytes.
    const auto quarters = _mm256_sad_epu8(sum, _mm256_setzero_si256());
    const auto halves =
        _mm_add_epi64(_mm256_castsi256_si128(quarters), _mm256_extracti128_si256(quarters, 1));
    return _mm_cvtsi128_si32(_mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves)));
}

// -1, -2 or 0 in each byte: how many of the two bytes 32 apart from there on equal `wanted`.
__attribute__((target("avx2"))) inline __m256i Equal_Pairs_Avx2(const std::uint8_t* data,
                                                                __m256i wanted) {
    const auto low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    const auto high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32));
    return _mm256_add_epi8(_mm256_cmpeq_epi8(low, wanted), _mm256_cmpeq_epi8(high, wanted));
}

__attribute__((target("avx2"))) std::size_t
Find_Crowded_Group_Avx2(std::span<const std::uint8_t> bytes, std::uint8_t value, int at_least) {
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(value));
    // The four Equal_Pairs_Avx2 calls below cover 4 × 64 bytes, so this form holds only for groups
    // of 256.
    static_assert(Group_Size == 256);
    const std::size_t groups = bytes.size() / Group_Size;
    int before = 0;
    for (std::size_t group = 0; group < groups; ++group) {
        const auto* data = bytes.data() + group * Group_Size;
        // Each equal byte counts -1; added in a tree rather than a chain, so that the additions
        // need not wait for one another.
        const auto sum = _mm256_add_epi8(
            _mm256_add_epi8(Equal_Pairs_Avx2(data, wanted), Equal_Pairs_Avx2(data + 64, wanted)),
            _mm256_add_epi8(Equal_Pairs_Avx2(data + 128, wanted),
                            Equal_Pairs_Avx2(data + 192, wanted)));
        // Each lane adds 8 values of 0 or −1, so it lies between −8 and 0 and cannot wrap. Its
        // absolute value is that lane's count.
        const int count = Sum_Of_Bytes_Avx2(_mm256_abs_epi8(sum));
        if (group > 0 && before + count >= at_least)
            return group * Group_Size;
        before = count;
    }
    return groups * Group_Size;
}

// 0xFF in each byte that equals `first` and that `second` follows.
__attribute__((target("avx2"))) inline __m256i Pairs_Avx2(const std::uint8_t* data, __m256i first,
                                                          __m256i second) {
    const auto firsts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    const auto seconds = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 1));
    return _mm256_and_si256(_mm256_cmpeq_epi8(firsts, first), _mm256_cmpeq_epi8(seconds, second));
}

// One bit for each byte of the 64, set where the byte is 0xFF.
__attribute__((target("avx2"))) inline std::uint64_t Mask_Of(__m256i low, __m256i high) {
    return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(high))) << 32 |
           std::uint32_t(_mm256_movemask_epi8(low));
}

__attribute__((target("avx2"))) std::size_t
Find_Pair_Avx2(std::span<const std::uint8_t> bytes, std::uint8_t first, std::uint8_t second) {
    const __m256i wanted_first = _mm256_set1_epi8(static_cast<char>(first));
    const __m256i wanted_second = _mm256_set1_epi8(static_cast<char>(second));
    const auto* data = bytes.data();
    std::size_t index = 0;
    // The second bytes are read one further on: the loop stops a byte short of the end.
    for (; index + 129 <= bytes.size(); index += 128) {
        const auto* at = data + index;
        const auto pairs_0 = Pairs_Avx2(at, wanted_first, wanted_second);
        const auto pairs_1 = Pairs_Avx2(at + 32, wanted_first, wanted_second);
        const auto pairs_2 = Pairs_Avx2(at + 64, wanted_first, wanted_second);
        const auto pairs_3 = Pairs_Avx2(at + 96, wanted_first, wanted_second);
        const auto any =
            _mm256_or_si256(_mm256_or_si256(pairs_0, pairs_1), _mm256_or_si256(pairs_2, pairs_3));
        // testz is true when any has no set bit, so a block without a pair costs a single test.
        if (_mm256_testz_si256(any, any))
            continue;
        // pairs_0 and pairs_1 cover the first 64 bytes of the block. Only if they hold no pair is
        // the second half's mask built, and its bit index is moved on by 64.
        const auto low = Mask_Of(pairs_0, pairs_1);
        return low != 0 ? index + std::size_t(__builtin_ctzll(low))
                        : index + 64 + std::size_t(__builtin_ctzll(Mask_Of(pairs_2, pairs_3)));
    }
    // The bytes after the last whole 128-byte block go byte by byte.
    return Find_Pair_From(bytes, index, first, second);
}
#endif

Instruction_Set Best_Instruction_Set() {
    // The lists end with the most capable set, so back() is the best. The static is set at the
    // first call, and the processor is not asked again after that.
    static const Instruction_Set best = Usable_Instruction_Sets().back();
    return best;
}

} // namespace

std::vector<Instruction_Set> Usable_Instruction_Sets() {
#ifdef VELMGARD_X86_64
    // Every x86-64 processor has SSE2.
    if (__builtin_cpu_supports("avx2"))
        return {Instruction_Set::Portable, Instruction_Set::Sse2, Instruction_Set::Avx2};
    return {Instruction_Set::Portable, Instruction_Set::Sse2};
#else
    // Other processors or compilers get only the byte-by-byte loops.
    return {Instruction_Set::Portable};
#endif
}

std::size_t Find_Crowded_Group(std::span<const std::uint8_t> bytes, std::uint8_t value,
                               int at_least, Instruction_Set set) {
    switch (set) {
#ifdef VELMGARD_X86_64
    case Instruction_Set::Avx2:
        return Find_Crowded_Group_Avx2(bytes, value, at_least);
    case Instruction_Set::Sse2:
        return Find_Crowded_Group_Sse2(bytes, value, at_least);
#endif
    // Portable requests land here, and so do Avx2 and Sse2 requests in a build without the vector
    // code.
    default:
        return Find_Crowded_Group_Portable(bytes, value, at_least);
    }
}

std::size_t Find_Crowded_Group(std::span<const std::uint8_t> bytes, std::uint8_t value,
                               int at_least) {
    return Find_Crowded_Group(bytes, value, at_least, Best_Instruction_Set());
}

std::size_t Find_Pair(std::span<const std::uint8_t> bytes, std::uint8_t first, std::uint8_t second,
                      Instruction_Set set) {
    switch (set) {
#ifdef VELMGARD_X86_64
    case Instruction_Set::Avx2:
        return Find_Pair_Avx2(bytes, first, second);
    case Instruction_Set::Sse2:
        return Find_Pair_Sse2(bytes, first, second);
#endif
    // As in Find_Crowded_Group, any set this build has no vector code for scans byte by byte from
    // index 0.
    default:
        return Find_Pair_From(bytes, 0, first, second);
    }
}

std::size_t Find_Pair(std::span<const std::uint8_t> bytes, std::uint8_t first,
                      std::uint8_t second) {
    return Find_Pair(bytes, first, second, Best_Instruction_Set());
}

} // namespace savegame::byte_finder
