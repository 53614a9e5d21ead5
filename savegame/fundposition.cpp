#include "fundposition.h"

#include "savegame_error.h"

#include <cerrno>
#include <charconv>

namespace savegame {

std::string Fundposition_Text(Position position) {
    return std::to_string(position);
}

namespace {
[[noreturn]] void Throw_Not_A_Position(std::string_view text, std::string reason) {
    throw Savegame_Error(Operation::Parse_Fundposition, {},
                         "\"" + std::string(text) + "\": " + std::move(reason));
}
} // namespace

Position Parse_Fundposition(std::string_view text) {
    // from_chars takes a leading minus but neither a plus nor blanks, as the rule wants.
    if (text.empty() || text == "-")
        Throw_Not_A_Position(text, "not a number");
    Position value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument || stop != text.data() + text.size())
        Throw_Not_A_Position(text, "not a number");
    if (error == std::errc::result_out_of_range)
        Throw_Not_A_Position(text, System_Error_Text(ERANGE));
    // A minus stands only before a negative value.
    if (text.front() == '-' && value == 0)
        Throw_Not_A_Position(text, "not a number");
    return value;
}

} // namespace savegame
