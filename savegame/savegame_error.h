#pragma once

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <type_traits>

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

// The core's own reasons for a failure, where no system call failed. They travel as
// std::error_code in their own category, beside the system's errno values.
enum class Reason {
    Nothing_Open = 1,
    Wrong_Access,       // a read on a file opened for writing, or the reverse
    Not_A_Regular_File, // a pipe, a device or a socket where a savegame belongs
    Position_Below_1,
    Position_Not_Nameable, // past the largest 32-bit position
    Not_A_Number,
    Number_Out_Of_Range,
    Block_Not_Nameable, // no block of this kind can stand at the position
    Block_Outside_File, // the file has become too short for the block since the search
    Marke_Changed,      // the block's marker no longer stands where the search found it
};

const std::error_category& Reason_Category() noexcept;
std::error_code make_error_code(Reason reason) noexcept;

// The reason an errno value gives.
std::error_code System_Error(int error_number) noexcept;

// The one exception type of the savegame core: the operation, the path of the savegame (empty
// where none is involved) and the reason. It holds no user text; what() is for logs and tests.
class Savegame_Error : public std::runtime_error {
public:
    Savegame_Error(Operation operation, std::filesystem::path path, std::error_code reason);

    Operation operation() const noexcept { return operation_; }
    const std::filesystem::path& path() const noexcept { return path_; }
    std::error_code reason() const noexcept { return reason_; }

private:
    Operation operation_;
    std::filesystem::path path_;
    std::error_code reason_;
};

} // namespace savegame

template <> struct std::is_error_code_enum<savegame::Reason> : std::true_type {};
