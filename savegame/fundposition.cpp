#include "fundposition.h"

#include "savegame_error.h"

#include <charconv>

namespace savegame {

std::string Fundposition_Text(Position position) {
    return std::to_string(position);
}

namespace {
[[noreturn]] void Throw_Not_A_Position(Reason reason) {
    throw Savegame_Error(Operation::Parse_Fundposition, {}, reason);
}
} // namespace

Position Parse_Fundposition(std::string_view text) {
    // from_chars takes a leading minus but neither a plus nor blanks, as the rule wants.
    if (text.empty() || text == "-")
        Throw_Not_A_Position(Reason::Not_A_Number);
    Position value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument || stop != text.data() + text.size())
        Throw_Not_A_Position(Reason::Not_A_Number);
    if (error == std::errc::result_out_of_range)
        Throw_Not_A_Position(Reason::Number_Out_Of_Range);
    // A minus stands only before a negative value.
    if (text.front() == '-' && value == 0)
        Throw_Not_A_Position(Reason::Not_A_Number);
    return value;
}

} // namespace savegame
