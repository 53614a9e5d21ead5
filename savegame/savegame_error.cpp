/*
 * Turns operations and reasons into the text and codes a Savegame_Error carries. Reasons get an
 * error_category of their own, so they travel as std::error_code beside system error numbers in
 * the generic category. The message names the operation, the path in quotes when there is one, and
 * then the code as category name and number, never the category's message text.
 */
#include "savegame_error.h"

#include <string>
#include <utility>

namespace savegame {

const char* Operation_Name(Operation operation) {
    switch (operation) {
    case Operation::Open_For_Reading:
        return "open for reading";
    case Operation::Open_For_Writing:
        return "open for writing";
    case Operation::Seek:
        return "seek";
    case Operation::Read:
        return "read";
    case Operation::Write:
        return "write";
    case Operation::Close:
        return "close";
    case Operation::Parse_Fundposition:
        return "parse position";
    case Operation::Maximise:
        return "maximise";
    }
    // Reached only for a value that is none of the enumerators, such as one cast from an integer.
    return "savegame operation";
}

namespace {

class Reason_Category_Impl : public std::error_category {
public:
    const char* name() const noexcept override { return "savegame"; }

    // The enumerator's name: a key for logs and tests, not a text for the user.
    std::string message(int value) const override {
        switch (static_cast<Reason>(value)) {
        case Reason::Nothing_Open:
            return "Nothing_Open";
        case Reason::Wrong_Access:
            return "Wrong_Access";
        case Reason::Not_A_Regular_File:
            return "Not_A_Regular_File";
        case Reason::Position_Below_1:
            return "Position_Below_1";
        case Reason::Position_Not_Nameable:
            return "Position_Not_Nameable";
        case Reason::Not_A_Number:
            return "Not_A_Number";
        case Reason::Number_Out_Of_Range:
            return "Number_Out_Of_Range";
        case Reason::Block_Not_Nameable:
            return "Block_Not_Nameable";
        case Reason::Block_Outside_File:
            return "Block_Outside_File";
        case Reason::Marke_Changed:
            return "Marke_Changed";
        }
        // Any other value gets its number, for example "Reason 42".
        return "Reason " + std::to_string(value);
    }
};

std::string Describe(Operation operation, const std::filesystem::path& path,
                     std::error_code reason) {
    std::string text = Operation_Name(operation);
    if (!path.empty()) {
        // u8string yields UTF-8 code units, copied byte by byte into a plain string.
        const auto utf8 = path.u8string();
        text += " '" + std::string(utf8.begin(), utf8.end()) + "'";
    }
    // Category and number, for example "close 'a.sav': generic:5", so the same code reads the same
    // in every locale.
    return text + ": " + reason.category().name() + ":" + std::to_string(reason.value());
}

} // namespace

const std::error_category& Reason_Category() noexcept {
    // A single instance, created once on first use, because error codes compare categories by
    // identity.
    static const Reason_Category_Impl category;
    return category;
}

std::error_code make_error_code(Reason reason) noexcept {
    return {static_cast<int>(reason), Reason_Category()};
}

// Error numbers from the system go into the standard generic category.
std::error_code System_Error(int error_number) noexcept {
    return {error_number, std::generic_category()};
}

// The base is initialised before path_, so Describe still sees the path before it is moved away.
Savegame_Error::Savegame_Error(Operation operation, std::filesystem::path path,
                               std::error_code reason)
    : std::runtime_error(Describe(operation, path, reason)), operation_(operation),
      path_(std::move(path)), reason_(reason) {}

} // namespace savegame
