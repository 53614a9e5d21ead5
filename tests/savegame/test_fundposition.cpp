/*
 * Checks that a fundposition becomes plain decimal text and parses back to the same value, and
 * that Parse_Fundposition rejects malformed text by throwing a Savegame_Error naming
 * Operation::Parse_Fundposition.
 */
#include "fundposition.h"
#include "savegame_error.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

using namespace savegame;

namespace {

struct Text_Case {
    Position value;
    const char* text;

    // Names the test after the row, not after the row's bytes in memory.
    friend void PrintTo(const Text_Case& row, std::ostream* out) { *out << row.text; }
};

class FundpositionText : public ::testing::TestWithParam<Text_Case> {};

TEST_P(FundpositionText, IsPlainDecimalAndParsesBack) {
    EXPECT_EQ(Fundposition_Text(GetParam().value), GetParam().text);
    EXPECT_EQ(Parse_Fundposition(GetParam().text), GetParam().value);
}

// The rows cover a negative value and both ends of int, so the round trip holds over the whole
// range and only negatives carry a sign.
INSTANTIATE_TEST_SUITE_P(Values, FundpositionText,
                         ::testing::Values(Text_Case{600000, "600000"}, Text_Case{0, "0"},
                                           Text_Case{1, "1"}, Text_Case{-56, "-56"},
                                           Text_Case{INT_MAX, "2147483647"},
                                           Text_Case{INT_MIN, "-2147483648"}));

class FundpositionParseFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(FundpositionParseFailure, Throws) {
    try {
        Parse_Fundposition(GetParam());
        FAIL() << "parsed \"" << GetParam() << "\"";
    } catch (const Savegame_Error& error) {
        EXPECT_EQ(error.operation(), Operation::Parse_Fundposition);
    }
}

// Only the canonical form parses: no plus sign, no blanks, no "-0", no hex or fraction, and
// 2147483648 and -2147483649 each lie one past an end of int.
INSTANTIATE_TEST_SUITE_P(Texts, FundpositionParseFailure,
                         ::testing::Values("", "+5", " 5", "5 ", "-", "-0", "5x", "0x10", "1.5",
                                           "Keine weitere Position gefunden!", "2147483648",
                                           "-2147483649", "99999999999999999999"));

} // namespace
