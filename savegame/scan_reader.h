#pragma once

#include "spielstand.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace savegame {

// What the searches see of the savegame beyond its public operations: the bytes of its read
// buffer, so that they can look at many bytes at once and then step over them. The savegame's
// position and end condition stay exactly as reading those bytes one by one would leave them.
class Scan_Reader {
public:
    explicit Scan_Reader(Spielstand& spielstand) : spielstand_(spielstand) {}

    // The buffered bytes from the next position on, refilled when used up; empty at the end of
    // the file, without setting the end condition.
    std::span<const std::uint8_t> Bytes() { return spielstand_.Buffered_Bytes(); }
    // Moves the next position forward over n of those bytes, as if each had been read.
    void Skip(std::size_t n) { spielstand_.Skip_Buffered(n); }

private:
    Spielstand& spielstand_;
};

} // namespace savegame
