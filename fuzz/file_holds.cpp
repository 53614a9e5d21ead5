// Compiled without coverage tracing: comparing hundreds of kilobytes byte by byte with every
// comparison traced would cost the fuzzer more than the whole run of the core.

#include "file_holds.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Where the next data (or hole) of the file lies from `from` on; `size` if none does.
off_t Seek_Or_End(int file, off_t from, int whence, off_t size) {
    const off_t found = ::lseek(file, from, whence);
    return found < 0 ? size : std::min(found, size);
}

} // namespace

bool File_Holds(const std::filesystem::path& path, const fixtures::Bytes& bytes,
                fixtures::Bytes& buffer) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const auto size = off_t(bytes.size());
    bool same = ::lseek(file, 0, SEEK_END) == size;
    for (off_t at = 0; same && at < size;) {
        const off_t data = Seek_Or_End(file, at, SEEK_DATA, size);
        const off_t hole = data < size ? Seek_Or_End(file, data, SEEK_HOLE, size) : size;
        same = std::all_of(bytes.begin() + at, bytes.begin() + data,
                           [](std::uint8_t byte) { return byte == 0; });
        buffer.resize(std::size_t(hole - data));
        same = same &&
               ::pread(file, buffer.data(), buffer.size(), data) == ssize_t(buffer.size()) &&
               std::equal(buffer.begin(), buffer.end(), bytes.begin() + data);
        at = hole;
    }
    return ::close(file) == 0 && same;
}
