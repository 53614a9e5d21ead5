#include "savegame_error.h"

#include <system_error>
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
    return "savegame operation";
}

namespace {
std::string Describe(Operation operation, const std::filesystem::path& path,
                     const std::string& system_text) {
    std::string text = Operation_Name(operation);
    if (!path.empty()) {
        const auto utf8 = path.u8string();
        text += " '" + std::string(utf8.begin(), utf8.end()) + "'";
    }
    return text + ": " + system_text;
}
} // namespace

Savegame_Error::Savegame_Error(Operation operation, std::filesystem::path path,
                               std::string system_text)
    : std::runtime_error(Describe(operation, path, system_text)), operation_(operation),
      path_(std::move(path)), system_text_(std::move(system_text)) {}

std::string System_Error_Text(int error_number) {
    return std::generic_category().message(error_number);
}

} // namespace savegame
