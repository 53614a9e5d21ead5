#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace savegame {

// What the core was doing when it failed; the window layer turns it into the user's text.
enum class Operation {
    Open_For_Reading,
    Open_For_Writing,
    Seek,
    Read,
    Write,
    Close,
    Parse_Fundposition,
    Maximise,
};

const char* Operation_Name(Operation operation);

// The one exception type of the savegame core. It names the operation, the path of the
// savegame (empty where none is involved) and the system's error text.
class Savegame_Error : public std::runtime_error {
public:
    Savegame_Error(Operation operation, std::filesystem::path path, std::string system_text);

    Operation operation() const noexcept { return operation_; }
    const std::filesystem::path& path() const noexcept { return path_; }
    const std::string& system_text() const noexcept { return system_text_; }

private:
    Operation operation_;
    std::filesystem::path path_;
    std::string system_text_;
};

// The system's text for an errno value.
std::string System_Error_Text(int error_number);

} // namespace savegame
