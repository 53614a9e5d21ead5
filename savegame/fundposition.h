#pragma once

#include "spielstand.h"

#include <string>
#include <string_view>

namespace savegame {

// The decimal text of a position: digits, a minus only before a negative value, nothing else.
std::string Fundposition_Text(Position position);

// The inverse of Fundposition_Text. Anything else (blanks, a plus sign, an empty text, a
// number outside the 32-bit range) throws Savegame_Error.
Position Parse_Fundposition(std::string_view text);

} // namespace savegame
