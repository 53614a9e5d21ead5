#pragma once

#include "fixtures.h"

#include <array>
#include <cstdint>
#include <optional>

// The two searches written out step by step, one byte per read, over the file's bytes held in
// memory: the reference that the buffered, skipping searches of the core must match exactly.
namespace literal {

// A savegame in memory with the core's reading rules: positions from 1, a failed read yields
// 0xFF and does not move, a seek clears the end condition.
class Model {
public:
    explicit Model(fixtures::Bytes bytes) : bytes_(std::move(bytes)) {}

    std::uint8_t Read_Byte();
    void Seek_Position(std::int32_t position);
    std::int32_t Last_Read_Position() const { return std::int32_t(next_ - 1); }
    bool At_End() const { return at_end_; }
    std::int64_t Size() const { return std::int64_t(bytes_.size()); }

private:
    fixtures::Bytes bytes_;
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
