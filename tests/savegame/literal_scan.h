#pragma once

#include "fixtures.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The two searches written out step by step, one byte per read, over the file's bytes held in
// memory: the reference that the buffered, skipping searches of the core must match exactly.
namespace literal {

// A savegame in memory with the core's reading rules: positions from 1, a failed read yields
// 0xFF and does not move, a seek clears the end condition. It reads bytes held elsewhere, which
// must outlive it; a new model stands for a fresh open.
class Model {
public:
    explicit Model(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Inline, as the fuzzer reads some 600 KB through them after each barracks maximise.
    std::uint8_t Read_Byte() {
        if (next_ > std::int64_t(bytes_.size())) {
            at_end_ = true;
            return 0xFF;
        }
        at_end_ = false;
        return bytes_[std::size_t(next_++ - 1)];
    }
    void Seek_Position(std::int32_t position) {
        next_ = position;
        at_end_ = false;
    }
    std::int32_t Last_Read_Position() const { return std::int32_t(next_ - 1); }
    bool At_End() const { return at_end_; }
    std::int64_t Size() const { return std::int64_t(bytes_.size()); }

private:
    std::span<const std::uint8_t> bytes_;
    std::int64_t next_ = 1;
    bool at_end_ = false;
};

struct HQ_Result {
    std::int32_t fundposition;
    std::array<std::uint16_t, 5> counts;
    friend bool operator==(const HQ_Result&, const HQ_Result&) = default;
};

struct Kaserne_Result {
    std::int32_t fundposition;
    std::array<std::uint8_t, 5> counts;
    friend bool operator==(const Kaserne_Result&, const Kaserne_Result&) = default;
};

std::optional<HQ_Result> Find_Next_HQ_Block(Model& model);
std::optional<Kaserne_Result> Find_Next_Kaserne_Block(Model& model);

} // namespace literal
