#pragma once

#include "fixtures.h"
#include "spielstand.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Table rows for the searches: a file, where the first search starts, and what each search in
// turn shows.
namespace scan_cases {

// What one search showed: the block's position (if any), then where it left the savegame.
struct Outcome {
    std::optional<savegame::Position> fundposition;
    savegame::Position next_position;
    bool at_end;

    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << "{found " << (o.fundposition ? std::to_string(*o.fundposition) : "none")
                   << ", next " << o.next_position << ", at end " << o.at_end << "}";
    }
};

// As next_position: one past the file's last byte, where a search that met the end stops.
inline constexpr savegame::Position past_the_end = 0;

struct Scan_Case {
    const char* name;
    std::function<fixtures::Bytes()> file;
    savegame::Position start;
    std::vector<Outcome> searches;

    friend void PrintTo(const Scan_Case& scan_case, std::ostream* out) { *out << scan_case.name; }
};

// The normal read buffer and every small one.
inline std::vector<std::size_t> Read_Buffer_Sizes() {
    std::vector<std::size_t> sizes{savegame::Spielstand::Default_Read_Buffer_Size};
    for (std::size_t size = 1; size <= fixtures::Largest_Small_Buffer; ++size)
        sizes.push_back(size);
    return sizes;
}

// Runs the row's searches with `find` on a savegame of the row's bytes and checks each, with the
// normal read buffer and with each small one.
template <typename Find> void Check(const Scan_Case& scan_case, Find find) {
    fixtures::Temp_Dir dir;
    const auto path = dir / "spiel.sav";
    const fixtures::Bytes bytes = scan_case.file();
    fixtures::Write_File(path, bytes);
    for (const auto buffer_size : Read_Buffer_Sizes()) {
        SCOPED_TRACE("read buffer of " + std::to_string(buffer_size) + " bytes");
        savegame::Spielstand spielstand(buffer_size);
        spielstand.Open_For_Reading(path);
        spielstand.Seek_Position(scan_case.start);

        for (auto wanted : scan_case.searches) {
            if (wanted.next_position == past_the_end)
                wanted.next_position = savegame::Position(bytes.size()) + 1;
            const auto block = find(spielstand);
            const Outcome got{block ? std::optional(block->Fundposition) : std::nullopt,
                              spielstand.Last_Read_Position() + 1, spielstand.At_End()};
            EXPECT_EQ(got, wanted);
        }
    }
}

inline std::string Name(const ::testing::TestParamInfo<Scan_Case>& info) {
    return info.param.name;
}

} // namespace scan_cases
