#include "file_handle.h"

#include "savegame_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <string>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace savegame {

namespace {

#ifdef _WIN32
// Windows opens a path of MAX_PATH (260) characters or more only behind the prefix \\?\, which
// hands the path to the file system as it stands: so its separators become backslashes and its
// "." and ".." go first. Shorter paths open as they always did.
std::wstring Long_Path(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    if (text.size() < 260 || !path.has_root_name() || !path.has_root_directory() ||
        text.starts_with(L"\\\\?\\"))
        return text;
    const std::wstring normal = path.lexically_normal().native();
    if (normal.starts_with(L"\\\\")) // \\server\share
        return L"\\\\?\\UNC\\" + normal.substr(2);
    return L"\\\\?\\" + normal;
}
int Open_Descriptor(const std::filesystem::path& path, int flags) {
    // The wide-character call, so that paths with umlauts open whatever the code page.
    return ::_wopen(Long_Path(path).c_str(), flags | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}
// Windows refuses a directory as "permission denied"; the user should read what it is.
std::error_code Open_Error(const std::filesystem::path& path, int error) {
    std::error_code ignored;
    return System_Error(error == EACCES && std::filesystem::is_directory(path, ignored) ? EISDIR
                                                                                        : error);
}
int Close_Descriptor(int descriptor) {
    return ::_close(descriptor);
}
long long Seek_Descriptor(int descriptor, std::int64_t offset) {
    return ::_lseeki64(descriptor, offset, SEEK_SET);
}
long long Read_Descriptor_At(int descriptor, std::int64_t offset, std::uint8_t* into,
                             std::size_t count) {
    if (Seek_Descriptor(descriptor, offset) < 0)
        return -1;
    return ::_read(descriptor, into, static_cast<unsigned>(count));
}
long long Write_Descriptor_At(int descriptor, std::int64_t offset, const std::uint8_t* bytes,
                              std::size_t count) {
    if (Seek_Descriptor(descriptor, offset) < 0)
        return -1;
    return ::_write(descriptor, bytes, static_cast<unsigned>(count));
}
using Stat = struct ::_stat64;
int Stat_Descriptor(int descriptor, Stat* status) {
    return ::_fstat64(descriptor, status);
}
// Devices such as NUL or CON open like files; only a file on a disk is a savegame.
bool Is_Regular_File(int descriptor, const Stat&) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    return handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_DISK;
}
int Leave_Blocking(int) {
    return 0;
}
constexpr int Read_Flags = _O_RDONLY;
constexpr int Write_Create_Flags = _O_WRONLY | _O_CREAT;
constexpr int Patch_Flags = _O_RDWR;
#else
// Without O_NONBLOCK, opening a FIFO waits for its other end, for ever if none comes; the
// check on the open descriptor then refuses it.
int Open_Descriptor(const std::filesystem::path& path, int flags) {
    return ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
}
int Leave_Blocking(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags < 0 ? -1 : ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
}
// A FIFO without a reader, or a socket, refuses to open with "no such device or address";
// the user should read that the path is no savegame file.
std::error_code Open_Error(const std::filesystem::path& path, int error) {
    struct ::stat status {};
    if (error == ENXIO && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return Reason::Not_A_Regular_File;
    return System_Error(error);
}
int Close_Descriptor(int descriptor) {
    return ::close(descriptor);
}
// One system call per piece: a scan reads many pieces and a maximise writes many words, and
// each call counts.
long long Read_Descriptor_At(int descriptor, std::int64_t offset, std::uint8_t* into,
                             std::size_t count) {
    return ::pread(descriptor, into, count, static_cast<off_t>(offset));
}
long long Write_Descriptor_At(int descriptor, std::int64_t offset, const std::uint8_t* bytes,
                              std::size_t count) {
    return ::pwrite(descriptor, bytes, count, static_cast<off_t>(offset));
}
using Stat = struct ::stat;
int Stat_Descriptor(int descriptor, Stat* status) {
    return ::fstat(descriptor, status);
}
bool Is_Regular_File(int, const Stat& status) {
    return S_ISREG(status.st_mode);
}
constexpr int Read_Flags = O_RDONLY;
constexpr int Write_Create_Flags = O_WRONLY | O_CREAT;
constexpr int Patch_Flags = O_RDWR;
#endif

// Reads and writes go in pieces that every platform's call takes whole.
constexpr std::size_t Largest_Request = std::size_t{1} << 30;

int Flags_For(File_Handle::Mode mode) {
    switch (mode) {
    case File_Handle::Mode::Read:
        return Read_Flags;
    case File_Handle::Mode::Write_Create:
        return Write_Create_Flags;
    case File_Handle::Mode::Patch:
        return Patch_Flags;
    }
    return Read_Flags;
}

Operation Open_Operation(File_Handle::Mode mode) {
    return mode == File_Handle::Mode::Read ? Operation::Open_For_Reading
                                           : Operation::Open_For_Writing;
}

} // namespace

File_Handle::File_Handle(File_Handle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

File_Handle& File_Handle::operator=(File_Handle&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

File_Handle::~File_Handle() {
    Close();
}

void File_Handle::Open(const std::filesystem::path& path, Mode mode) {
    Close();
    const auto operation = Open_Operation(mode);
    if (path.empty())
        throw Savegame_Error(operation, path, System_Error(ENOENT));

    const int descriptor = Open_Descriptor(path, Flags_For(mode));
    if (descriptor < 0)
        throw Savegame_Error(operation, path, Open_Error(path, errno));

    // Read or write nothing until the descriptor is known to be a regular file: a directory
    // opens for reading on POSIX systems, and a FIFO or a device would hang or never end.
    Stat status{};
    std::error_code refused;
    if (Stat_Descriptor(descriptor, &status) != 0)
        refused = System_Error(errno);
    else if ((status.st_mode & S_IFMT) == S_IFDIR)
        refused = System_Error(EISDIR);
    else if (!Is_Regular_File(descriptor, status))
        refused = Reason::Not_A_Regular_File;
    else if (Leave_Blocking(descriptor) != 0)
        refused = System_Error(errno);
    if (refused) {
        Close_Descriptor(descriptor);
        throw Savegame_Error(operation, path, refused);
    }
    descriptor_ = descriptor;
    path_ = path;
}

void File_Handle::Close() noexcept {
    if (descriptor_ >= 0)
        Close_Descriptor(descriptor_);
    descriptor_ = -1;
    path_.clear();
}

void File_Handle::Close_Checked() {
    if (descriptor_ < 0)
        return;
    const int result = Close_Descriptor(std::exchange(descriptor_, -1));
    auto path = std::move(path_);
    path_.clear();
    if (result != 0)
        throw Savegame_Error(Operation::Close, path, System_Error(errno));
}

std::size_t File_Handle::Read_At(std::int64_t offset, std::uint8_t* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const auto request = std::min(count - done, Largest_Request);
        const auto got =
            Read_Descriptor_At(descriptor_, offset + std::int64_t(done), into + done, request);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw Savegame_Error(Operation::Read, path_, System_Error(errno));
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void File_Handle::Write_At(std::int64_t offset, const std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const auto request = std::min(count - done, Largest_Request);
        const auto put =
            Write_Descriptor_At(descriptor_, offset + std::int64_t(done), bytes + done, request);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            throw Savegame_Error(Operation::Write, path_, System_Error(errno));
        }
        if (put == 0)
            throw Savegame_Error(Operation::Write, path_, System_Error(ENOSPC));
        done += static_cast<std::size_t>(put);
    }
}

std::int64_t File_Handle::Size() const {
    Stat status{};
    if (Stat_Descriptor(descriptor_, &status) != 0)
        throw Savegame_Error(Operation::Read, path_, System_Error(errno));
    return static_cast<std::int64_t>(status.st_size);
}

} // namespace savegame
