// What the file system can do to a savegame between a search and its maximise, and what the
// core then promises: its one exception, naming the operation, the path and the reason, and
// nothing lost or created on disk.

#include "fixtures.h"
#include "hq_block.h"
#include "kaserne_block.h"
#include "savegame_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mount.h>
#endif

using namespace savegame;
using namespace fixtures;

namespace {

enum class Kind { HQ, Kaserne };

std::string Kind_Name(Kind kind) {
    return kind == Kind::HQ ? "HQ" : "Kaserne";
}

void PrintTo(Kind kind, std::ostream* out) {
    *out << Kind_Name(kind);
}

int Block_Length(Kind kind) {
    return kind == Kind::HQ ? 2 * HQ_Layout::Block_Counts : Kaserne_Layout::Block_Counts;
}

std::optional<Position> Search(Spielstand& spielstand, Kind kind) {
    if (kind == Kind::HQ) {
        const auto block = Find_Next_HQ_Block(spielstand);
        return block ? std::optional(block->Fundposition) : std::nullopt;
    }
    const auto block = Find_Next_Kaserne_Block(spielstand);
    return block ? std::optional(block->Fundposition) : std::nullopt;
}

void Maximise(Spielstand& spielstand, Kind kind, const std::filesystem::path& path,
              Position fundposition) {
    if (kind == Kind::HQ)
        Maximise_HQ_Block(spielstand, path, fundposition);
    else
        Maximise_Kaserne_Block(spielstand, path, fundposition);
}

std::string Utf8(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return {text.begin(), text.end()};
}

struct Failure {
    Operation operation;
    std::filesystem::path path;
    std::error_code reason;
};

std::optional<Failure> Failure_Of(const std::function<void()>& action) {
    try {
        action();
    } catch (const Savegame_Error& error) {
        return Failure{error.operation(), error.path(), error.reason()};
    }
    return std::nullopt;
}

// What the window layer words for the user: what failed, on which file, and why.
void Expect_Failure(const Failure& failure, Operation operation, const std::filesystem::path& path,
                    std::error_code reason) {
    EXPECT_EQ(failure.operation, operation) << Operation_Name(failure.operation);
    EXPECT_EQ(failure.path, path);
    EXPECT_EQ(failure.reason, reason)
        << failure.reason.category().name() << ":" << failure.reason.message();
}

struct Cannot_Drop_Root {};

#ifndef _WIN32
// Root writes to read-only files regardless of their mode. So as root the action runs in a
// child process that has become the user nobody, and its failure comes back: the operation as
// the exit code, the path and the errno value through a pipe.
std::optional<Failure> Failure_Without_Root(const std::function<void()>& action) {
    if (::geteuid() != 0)
        return Failure_Of(action);
    constexpr uid_t nobody = 65534;
    constexpr int succeeded = 100, could_not_drop_root = 101;
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(could_not_drop_root);
        const auto failure = Failure_Of(action);
        if (!failure)
            ::_exit(succeeded);
        if (failure->reason.category() != std::generic_category())
            ::_exit(could_not_drop_root + 1);
        const auto text = Utf8(failure->path) + '\0' + std::to_string(failure->reason.value());
        [[maybe_unused]] auto written = ::write(pipe_ends[1], text.data(), text.size());
        ::_exit(static_cast<int>(failure->operation));
    }
    ::close(pipe_ends[1]);
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = ::read(pipe_ends[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, std::size_t(got));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        throw std::runtime_error("the child process ended abnormally");
    if (WEXITSTATUS(status) == could_not_drop_root)
        throw Cannot_Drop_Root{};
    if (WEXITSTATUS(status) == succeeded)
        return std::nullopt;
    const auto path_end = text.find('\0');
    const auto path = text.substr(0, path_end);
    if (WEXITSTATUS(status) == could_not_drop_root + 1)
        throw std::runtime_error("the child failed for a reason of the core's own");
    return Failure{static_cast<Operation>(WEXITSTATUS(status)),
                   std::filesystem::path(std::u8string(path.begin(), path.end())),
                   System_Error(std::stoi(text.substr(path_end + 1)))};
}
#else
std::optional<Failure> Failure_Without_Root(const std::function<void()>& action) {
    return Failure_Of(action); // the read-only attribute binds every user
}
#endif

// A savegame with one HQ and one barracks block, opened and searched as the main window does
// it, so that the block of the given kind is the one shown.
struct Searched_Savegame {
    explicit Searched_Savegame(Kind kind) : kind(kind) {
        Put_HQ_Marke(original, 300);
        Put_Kaserne_Marke(original, 900);
        Write_File(path, original);
        spielstand.Open_For_Reading(path);
        fundposition = Search(spielstand, kind).value();
    }

    void Maximise_Shown_Block() { Maximise(spielstand, kind, path, fundposition); }

    Kind kind;
    Temp_Dir dir;
    std::filesystem::path path = dir / "spiel.sav";
    Bytes original = Filler(2000);
    Spielstand spielstand;
    Position fundposition = 0;
};

class Read_Only_Savegame : public ::testing::TestWithParam<Kind> {};

std::string Kind_Param_Name(const ::testing::TestParamInfo<Kind>& info) {
    return Kind_Name(info.param);
}

TEST_P(Read_Only_Savegame, IsNotWrittenByAMaximise) {
    namespace fs = std::filesystem;
    Searched_Savegame savegame(GetParam());
    fs::permissions(savegame.path,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::optional<Failure> failure;
    try {
        failure = Failure_Without_Root([&] { savegame.Maximise_Shown_Block(); });
    } catch (const Cannot_Drop_Root&) {
        GTEST_SKIP() << "root writes to read-only files, and this root cannot become the "
                        "user nobody";
    }
    fs::permissions(savegame.path, fs::perms::owner_write, fs::perm_options::add);

    ASSERT_TRUE(failure) << "the maximise wrote to a read-only savegame";
    Expect_Failure(*failure, Operation::Open_For_Writing, savegame.path, System_Error(EACCES));
    EXPECT_EQ(Read_File(savegame.path), savegame.original);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Read_Only_Savegame, ::testing::Values(Kind::HQ, Kind::Kaserne),
                         Kind_Param_Name);

// What happens to the savegame after the search; the maximise must then fail and leave the
// path as this left it.
struct Disturbance {
    const char* name;
    void (*apply)(Kind kind, const std::filesystem::path& path, const Bytes& original,
                  Position block);
    Operation failing;
    std::error_code reason;
    bool deletes_the_open_file;

    friend void PrintTo(const Disturbance& disturbance, std::ostream* out) {
        *out << disturbance.name;
    }
};

struct On_Disk {
    bool exists;
    bool is_directory;
    Bytes bytes;
    friend bool operator==(const On_Disk&, const On_Disk&) = default;
};

On_Disk On_Disk_At(const std::filesystem::path& path) {
    const bool is_file = std::filesystem::is_regular_file(path);
    return {std::filesystem::exists(path), std::filesystem::is_directory(path),
            is_file ? Read_File(path) : Bytes{}};
}

class Disturbed_Block : public ::testing::TestWithParam<std::tuple<Kind, Disturbance>> {};

TEST_P(Disturbed_Block, TheMaximiseFailsAndLeavesThePathAsItFoundIt) {
    const auto [kind, disturbance] = GetParam();
    Searched_Savegame savegame(kind);
#ifdef _WIN32
    // Windows deletes no file that is open, so there the savegame must be closed first.
    if (disturbance.deletes_the_open_file)
        savegame.spielstand.Close_File();
#endif
    disturbance.apply(kind, savegame.path, savegame.original, savegame.fundposition);
    const auto before = On_Disk_At(savegame.path);
    const auto failure = Failure_Of([&] { savegame.Maximise_Shown_Block(); });

    ASSERT_TRUE(failure) << "the maximise succeeded";
    Expect_Failure(*failure, disturbance.failing, savegame.path, disturbance.reason);
    EXPECT_EQ(On_Disk_At(savegame.path), before);
}

// Where the search found the first and the last byte that identify the block.
Position First_Marke_Byte(Kind kind, Position block) {
    return kind == Kind::HQ ? block + HQ_Layout::Block_Before_Marke : block - 37;
}
Position Last_Marke_Byte(Kind kind, Position block) {
    return kind == Kind::HQ ? block + HQ_Layout::Resume_Distance - 1 : block - 34;
}

void Change_Byte(const std::filesystem::path& path, const Bytes& original, Position position) {
    Bytes changed = original;
    changed[std::size_t(position - 1)] ^= 0x01;
    Write_File(path, changed);
}

const Disturbance disturbances[] = {
    {"Deleted",
     [](Kind, const auto& path, const auto&, Position) { std::filesystem::remove(path); },
     Operation::Open_For_Writing, System_Error(ENOENT), true},
    {"ReplacedByADirectory",
     [](Kind, const auto& path, const auto&, Position) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     },
     Operation::Open_For_Writing, System_Error(EISDIR), true},
#ifndef _WIN32
    {"ReplacedByAFifo",
     [](Kind, const auto& path, const auto&, Position) {
         std::filesystem::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
     },
     Operation::Open_For_Writing, Reason::Not_A_Regular_File, true},
#endif
    {"ShortenedInsideTheBlock",
     [](Kind, const auto& path, const auto& original, Position block) {
         Write_File(path, Bytes(original.begin(), original.begin() + block + 4));
     },
     Operation::Maximise, Reason::Block_Outside_File, false},
    {"ShortenedInsideTheMarke",
     [](Kind kind, const auto& path, const auto& original, Position block) {
         // An HQ block lies wholly before the end of its marker, which is now cut off.
         const auto kept = std::size_t(Last_Marke_Byte(kind, block) - 1);
         Write_File(path, Bytes(original.begin(), original.begin() + kept));
     },
     Operation::Maximise, Reason::Block_Outside_File, false},
    {"FirstMarkeByteChanged",
     [](Kind kind, const auto& path, const auto& original, Position block) {
         Change_Byte(path, original, First_Marke_Byte(kind, block));
     },
     Operation::Maximise, Reason::Marke_Changed, false},
    {"LastMarkeByteChanged",
     [](Kind kind, const auto& path, const auto& original, Position block) {
         Change_Byte(path, original, Last_Marke_Byte(kind, block));
     },
     Operation::Maximise, Reason::Marke_Changed, false},
    {"SavedAgainOneByteLonger",
     [](Kind, const auto& path, const auto& original, Position) {
         Bytes moved = original;
         moved.insert(moved.begin(), 0x11);
         Write_File(path, moved);
     },
     Operation::Maximise, Reason::Marke_Changed, false},
};

INSTANTIATE_TEST_SUITE_P(Paths, Disturbed_Block,
                         ::testing::Combine(::testing::Values(Kind::HQ, Kind::Kaserne),
                                            ::testing::ValuesIn(disturbances)),
                         [](const auto& info) {
                             return Kind_Name(std::get<0>(info.param)) +
                                    std::get<1>(info.param).name;
                         });

// Many games save by writing a new file and renaming it over the old one. With the same bytes
// the block is still where the search found it, so the maximise goes ahead.
class Saved_Again : public ::testing::TestWithParam<Kind> {};

TEST_P(Saved_Again, WithTheSameBytesTheBlockIsStillMaximised) {
    Searched_Savegame savegame(GetParam());
#ifdef _WIN32
    savegame.spielstand.Close_File(); // Windows renames nothing over an open file
#endif
    const auto fresh = savegame.dir / "spiel.sav.neu";
    Write_File(fresh, savegame.original);
    std::filesystem::rename(fresh, savegame.path);

    savegame.Maximise_Shown_Block();
    const auto changed = Changed_Positions(savegame.original, Read_File(savegame.path));
    ASSERT_EQ(changed.size(), std::size_t(Block_Length(GetParam())));
    EXPECT_EQ(changed.front(), savegame.fundposition);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Saved_Again, ::testing::Values(Kind::HQ, Kind::Kaserne),
                         Kind_Param_Name);

// Umlauts and blanks in folder and file name, through the whole road and into the message.
TEST(Umlaut_Path, LoadsSearchesAndMaximisesAndNamesItInMessages) {
    Temp_Dir dir;
    const auto folder = dir.path() / std::filesystem::path(u8"Spielstände");
    std::filesystem::create_directories(folder);
    const auto path = folder / std::filesystem::path(u8"Mein Spiel.sav");
    Bytes original = Filler(2000);
    Put_HQ_Marke(original, 300);
    Put_Kaserne_Marke(original, 900);
    Write_File(path, original);

    Spielstand spielstand;
    spielstand.Open_For_Reading(path);
    for (const auto kind : {Kind::HQ, Kind::Kaserne}) {
        const auto fundposition = Search(spielstand, kind);
        ASSERT_TRUE(fundposition) << Kind_Name(kind);
        Maximise(spielstand, kind, path, *fundposition);
    }
    EXPECT_EQ(Changed_Positions(original, Read_File(path)).size(),
              std::size_t(Block_Length(Kind::HQ) + Block_Length(Kind::Kaserne)));

    const auto missing = folder / std::filesystem::path(u8"Älterer Stand.sav");
    const auto failure = Failure_Of([&] { spielstand.Load_At_Scan_Start(missing); });
    ASSERT_TRUE(failure);
    Expect_Failure(*failure, Operation::Open_For_Reading, missing, System_Error(ENOENT));
}

#ifdef __linux__
// A write that finds no space: the maximise only overwrites bytes, so it can run out of space
// only where its block lies in a hole of a sparse savegame on a full file system. The test makes
// that on a small tmpfs of its own.
class No_Space : public ::testing::TestWithParam<Kind> {
protected:
    static constexpr std::int64_t Hole = 65536; // at least a page on every system

    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root, to mount a small tmpfs that can be filled";
        std::filesystem::create_directory(mount_point);
        if (::mount("tmpfs", mount_point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted = true;
    }

    void TearDown() override {
        spielstand.Close_File();
        if (mounted)
            ::umount2(mount_point.c_str(), MNT_DETACH);
    }

    // Three pages' worth of holes, with the marker written so that its block lies in a hole.
    void Write_Sparse_Savegame() {
        Write_File(path, {});
        std::filesystem::resize_file(path, 3 * Hole);
        Bytes marker;
        std::int64_t marker_position = 0;
        if (kind == Kind::HQ) {
            Put_HQ_Marke(marker, 1);
            marker_position = 2 * Hole + 1; // the block ends 23 bytes before, in the hole before
        } else {
            Put_Kaserne_Marke(marker, 1);
            marker_position = 2 * Hole - 20; // the block starts 37 bytes after, in the next hole
        }
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(marker_position - 1);
        file.write(reinterpret_cast<const char*>(marker.data()), std::streamsize(marker.size()));
    }

    void Fill_File_System() {
        const int descriptor = ::open((mount_point / "fuellung").c_str(), O_WRONLY | O_CREAT, 0600);
        const Bytes chunk(4096, 0x11);
        while (::write(descriptor, chunk.data(), chunk.size()) > 0) {
        }
        ::close(descriptor);
    }

    Kind kind = GetParam();
    Temp_Dir dir;
    std::filesystem::path mount_point = dir / "klein";
    std::filesystem::path path = mount_point / "spiel.sav";
    bool mounted = false;
    Spielstand spielstand;
};

TEST_P(No_Space, AMaximiseIntoAHoleFailsAndKeepsTheLength) {
    Write_Sparse_Savegame();
    spielstand.Open_For_Reading(path);
    const auto fundposition = Search(spielstand, kind);
    ASSERT_TRUE(fundposition);
    const Bytes before = Read_File(path);
    Fill_File_System();

    const auto failure = Failure_Of([&] { Maximise(spielstand, kind, path, *fundposition); });

    ASSERT_TRUE(failure) << "the maximise found space on a full file system";
    Expect_Failure(*failure, Operation::Write, path, System_Error(ENOSPC));
    // Whatever reached the file before the failure lies inside the block.
    for (const auto position : Changed_Positions(before, Read_File(path))) {
        EXPECT_GE(position, *fundposition);
        EXPECT_LT(position, *fundposition + Block_Length(kind));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, No_Space, ::testing::Values(Kind::HQ, Kind::Kaserne),
                         Kind_Param_Name);

#endif

// A path where no regular file stands: opening it must neither hang (a FIFO waits for its
// other end) nor read for ever (a device never ends), and nothing may be written to it.
struct Special_File {
    const char* name;
    bool for_writing;
    std::filesystem::path (*make)(const Temp_Dir& dir);
};

void PrintTo(const Special_File& file, std::ostream* out) {
    *out << file.name;
}

#ifndef _WIN32
std::filesystem::path Fifo(const Temp_Dir& dir) {
    const auto path = dir / "spiel.sav";
    if (::mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
    return path;
}

std::filesystem::path Socket(const Temp_Dir& dir) {
    const auto path = dir / "spiel.sav";
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    ::close(socket); // the socket file stays
    return path;
}

void Limit_Time() {
    ::alarm(10); // a hanging open ends the test program instead of blocking CI
}
void Unlimit_Time() {
    ::alarm(0);
}
#else
void Limit_Time() {}
void Unlimit_Time() {}
#endif

class Special_Files : public ::testing::TestWithParam<Special_File> {};

TEST_P(Special_Files, AreRefusedAtOnce) {
    Temp_Dir dir;
    const auto path = GetParam().make(dir);
    const bool writing = GetParam().for_writing;
    Limit_Time();
    Spielstand spielstand;
    const auto failure = Failure_Of([&] {
        if (writing)
            spielstand.Open_For_Writing(path);
        else
            spielstand.Load_At_Scan_Start(path);
    });
    Unlimit_Time();
    ASSERT_TRUE(failure) << "the open succeeded";
    Expect_Failure(*failure, writing ? Operation::Open_For_Writing : Operation::Open_For_Reading,
                   path, Reason::Not_A_Regular_File);
    EXPECT_FALSE(spielstand.Is_Open());
}

const Special_File special_files[] = {
#ifndef _WIN32
    {"FifoForReading", false, Fifo},
    {"FifoForWriting", true, Fifo},
    {"SocketForReading", false, Socket},
    {"EndlessDevice", false, [](const Temp_Dir&) { return std::filesystem::path("/dev/zero"); }},
    {"FullDevice", true, [](const Temp_Dir&) { return std::filesystem::path("/dev/full"); }},
#else
    {"NulForReading", false, [](const Temp_Dir&) { return std::filesystem::path("NUL"); }},
    {"NulForWriting", true, [](const Temp_Dir&) { return std::filesystem::path("NUL"); }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Kinds, Special_Files, ::testing::ValuesIn(special_files),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
