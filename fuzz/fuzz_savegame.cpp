// libFuzzer target: the fuzzer's bytes become a savegame and a run of the user's operations on
// it, and after every step the core must agree with the step-by-step searches of the tests and
// keep the savegame's promises. Any difference, crash or sanitizer report ends the run.
//
// Input: [buffer] [head] [shift] [n] [n operation bytes] [data]. The savegame reads in pieces of
// 1 + buffer % 64 bytes, so that its markers cross the read buffer's edges. The savegame is the
// data's first `head` bytes, then zeros up to `shift` bytes before the scan start, then the rest
// of the data: a load starts the searches inside the data, and only a barracks maximise, which
// restarts them at position 1, lets them see the head and what lies before the scan start. The
// zeros are a hole in the file, so that an input costs what its data costs to write.

#include "file_holds.h"
#include "fixtures.h"
#include "hq_block.h"
#include "kaserne_block.h"
#include "literal_scan.h"
#include "savegame_error.h"
#include "spielstand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <span>
#include <unistd.h>

using namespace savegame;
using fixtures::Bytes;

namespace {

void Check(bool holds, const char* promise) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

enum Step { HQ_Search, Kaserne_Search, HQ_Maximise, Kaserne_Maximise, Reset, Reload, Steps };

// The savegame's bytes: `head` at position 1, `tail` from `tail_start` on, zeros between them.
struct Layout {
    std::span<const std::uint8_t> head;
    std::int64_t tail_start;
    std::span<const std::uint8_t> tail;

    std::int64_t Size() const { return tail_start - 1 + std::int64_t(tail.size()); }
};

// Writes the layout with its zeros as a hole, which costs no write.
void Write_Savegame(const std::filesystem::path& path, const Layout& layout) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool written =
        file >= 0 && ::ftruncate(file, off_t(layout.Size())) == 0 &&
        ::pwrite(file, layout.head.data(), layout.head.size(), 0) == ssize_t(layout.head.size()) &&
        ::pwrite(file, layout.tail.data(), layout.tail.size(), off_t(layout.tail_start - 1)) ==
            ssize_t(layout.tail.size());
    Check(written && ::close(file) == 0, "the fuzzer writes its savegame");
}

// The savegame on disk, the core's view of it, and the literal reference beside it. One run
// serves every input, so that its buffers are not made anew each time.
class Run {
public:
    explicit Run(const std::filesystem::path& path) : path_(path), model_({}) {
        // Room for any input's savegame, so that no input costs a fresh buffer of this size.
        bytes_.reserve(std::size_t(Suchstart) + (std::size_t{1} << 16));
    }

    void Start(std::size_t read_buffer_size, const Layout& layout) {
        Write_Savegame(path_, layout);
        bytes_.assign(std::size_t(layout.Size()), 0);
        std::copy(layout.head.begin(), layout.head.end(), bytes_.begin());
        std::copy(layout.tail.begin(), layout.tail.end(),
                  bytes_.begin() + std::ptrdiff_t(layout.tail_start - 1));
        model_ = literal::Model(bytes_);
        Use_Read_Buffer(read_buffer_size);
        shown_hq_.reset();
        shown_kaserne_.reset();
        maximised_ = false;
        Do(Reload);
    }

    // The file's bytes are compared once, at the end, for the maximises of the whole run: a
    // byte written amiss stays so, as nothing else writes the file.
    void Finish() {
        if (!maximised_)
            return;
        Check(File_Holds(path_, bytes_, on_disk_), "the maximises change exactly their blocks");
    }

    void Do(int step) {
        switch (step) {
        case HQ_Search:
            return Search_HQ();
        case Kaserne_Search:
            return Search_Kaserne();
        case HQ_Maximise:
            return Maximise_HQ();
        case Kaserne_Maximise:
            return Maximise_Kaserne();
        case Reset:
            spielstand_->Rewind_To_Scan_Start();
            model_.Seek_Position(Suchstart);
            return Check_Same_State();
        case Reload:
            spielstand_->Load_At_Scan_Start(path_);
            model_.Seek_Position(Suchstart); // as a fresh open: the model's state is its position
            return Check_Same_State();
        }
    }

private:
    void Use_Read_Buffer(std::size_t size) {
        if (size == Spielstand::Default_Read_Buffer_Size) {
            spielstand_ = &normal_;
            return;
        }
        if (size != small_size_) {
            small_ = Spielstand(size);
            small_size_ = size;
        }
        spielstand_ = &small_;
    }

    std::int64_t Size() const { return std::int64_t(bytes_.size()); }
    std::uint8_t At(std::int64_t position) const { return bytes_[std::size_t(position - 1)]; }
    Position Next_Position() const { return spielstand_->Last_Read_Position() + 1; }

    void Check_Same_State() {
        Check(spielstand_->Last_Read_Position() == model_.Last_Read_Position(),
              "the position matches the step-by-step search");
        Check(spielstand_->At_End() == model_.At_End(),
              "the end condition matches the step-by-step search");
    }

    void Search_HQ() {
        const auto found = Find_Next_HQ_Block(*spielstand_);
        const auto expected = literal::Find_Next_HQ_Block(model_);
        Check(found.has_value() == expected.has_value(), "HQ: found exactly when the reference is");
        Check_Same_State();
        shown_hq_.reset();
        if (!found) {
            Check(spielstand_->At_End(), "HQ: not found leaves the end condition set");
            return;
        }
        const Position block = found->Fundposition;
        Check(block == expected->fundposition && found->Counts == expected->counts,
              "HQ: position and counts match the reference");
        Check(block >= 1, "HQ: a found position is at least 1");
        Check(HQ_Marke_Stands(block), "HQ: the marker's 0x80 bytes stand where the layout says");
        for (int count = 0; count < 5; ++count)
            Check(found->Counts[count] == At(block + 2 * count) + 256 * At(block + 2 * count + 1),
                  "HQ: the counts are the block's words");
        Check(Next_Position() == block + HQ_Layout::Resume_Distance && !spielstand_->At_End(),
              "HQ: the search resumes at the marker's last byte");
        shown_hq_ = block;
    }

    void Search_Kaserne() {
        const auto found = Find_Next_Kaserne_Block(*spielstand_);
        const auto expected = literal::Find_Next_Kaserne_Block(model_);
        Check(found.has_value() == expected.has_value(),
              "barracks: found exactly when the reference is");
        Check_Same_State();
        shown_kaserne_.reset();
        if (!found) {
            Check(spielstand_->At_End(), "barracks: not found leaves the end condition set");
            return;
        }
        const Position block = found->Fundposition;
        Check(block == expected->fundposition && found->Counts == expected->counts,
              "barracks: position and counts match the reference");
        Check(block >= 38 && block + Kaserne_Layout::Block_Counts - 1 <= Size(),
              "barracks: the block lies wholly in the file");
        Check(Kaserne_Marke_Stands(block), "barracks: the marker stands where the layout says");
        for (int count = 0; count < 5; ++count)
            Check(found->Counts[count] == At(block + count),
                  "barracks: the counts are the block's bytes");
        Check(Next_Position() == std::int64_t{block} - 33 && !spielstand_->At_End(),
              "barracks: the search resumes after the marker");
        shown_kaserne_ = block;
    }

    // Only a shown block can be maximised, as in the main window. The other kind's maximise
    // may have overwritten its marker since; then nothing may be written.
    void Maximise_HQ() {
        if (!shown_hq_)
            return;
        const Position block = *shown_hq_;
        if (!HQ_Marke_Stands(block))
            return Expect_Refused([&] { Maximise_HQ_Block(*spielstand_, path_, block); });
        Maximise_HQ_Block(*spielstand_, path_, block);
        for (int offset = 0; offset < 2 * HQ_Layout::Block_Counts; offset += 2) {
            bytes_[std::size_t(block - 1 + offset)] = 0x10;
            bytes_[std::size_t(block + offset)] = 0x27;
        }
        model_ = literal::Model(bytes_);
        model_.Seek_Position(block + HQ_Layout::Resume_Distance);
        Check_Maximised();
    }

    void Maximise_Kaserne() {
        if (!shown_kaserne_)
            return;
        const Position block = *shown_kaserne_;
        if (!Kaserne_Marke_Stands(block))
            return Expect_Refused([&] { Maximise_Kaserne_Block(*spielstand_, path_, block); });
        Maximise_Kaserne_Block(*spielstand_, path_, block);
        for (int offset = 0; offset < Kaserne_Layout::Block_Counts; ++offset)
            bytes_[std::size_t(block - 1 + offset)] = Kaserne_Layout::Patch_Value;
        model_ = literal::Model(bytes_); // open again, at position 1
        Check_Maximised();
    }

    bool HQ_Marke_Stands(Position block) const {
        const std::int64_t marker = std::int64_t{block} + HQ_Layout::Block_Before_Marke;
        for (int pair = 0; pair < HQ_Layout::Marke_Pairs; ++pair)
            if (marker + 2 * pair > Size() || At(marker + 2 * pair) != HQ_Layout::Marke_Byte)
                return false;
        return true;
    }

    bool Kaserne_Marke_Stands(Position block) const {
        const std::int64_t marker = std::int64_t{block} - 37;
        for (std::size_t index = 0; index < Kaserne_Layout::Marke.size(); ++index)
            if (At(marker + std::int64_t(index)) != Kaserne_Layout::Marke[index])
                return false;
        return true;
    }

    // The refusal closes the savegame; as in the main window, only a load goes on from there.
    template <typename Maximise> void Expect_Refused(Maximise maximise) {
        try {
            maximise();
            Check(false, "a maximise over a changed marker is refused");
        } catch (const Savegame_Error& error) {
            Check(error.reason() == Reason::Marke_Changed,
                  "a maximise over a changed marker names that reason");
        }
        Check(!spielstand_->Is_Open(), "a refused maximise leaves nothing open");
        shown_hq_.reset();
        shown_kaserne_.reset();
        Do(Reload);
    }

    void Check_Maximised() {
        Check_Same_State();
        Check(std::int64_t(std::filesystem::file_size(path_)) == Size(),
              "a maximise keeps the file's length");
        maximised_ = true;
    }

    std::filesystem::path path_;
    Bytes bytes_;
    Bytes on_disk_;
    literal::Model model_;
    // A savegame with the normal buffer, kept from input to input as the buffer is large, and
    // one with a small buffer, made anew whenever its size changes.
    Spielstand normal_;
    Spielstand small_{1};
    Spielstand* spielstand_ = &normal_;
    std::size_t small_size_ = 1;
    std::optional<Position> shown_hq_;
    std::optional<Position> shown_kaserne_;
    bool maximised_ = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t header = 4;
    if (size < header || size < header + data[3])
        return -1; // not an input of this target; keep it out of the corpus
    const std::size_t shift = data[2];
    const std::span<const std::uint8_t> steps(data + header, data[3]);
    // A barracks maximise sends the searches back to position 1, through the hole, which
    // pieces of a few bytes would cross with a system call each.
    const bool back_to_the_start = std::any_of(steps.begin(), steps.end(), [](std::uint8_t step) {
        return step % Steps == Kaserne_Maximise;
    });
    const std::size_t read_buffer_size = back_to_the_start
                                             ? Spielstand::Default_Read_Buffer_Size
                                             : 1 + data[0] % fixtures::Largest_Small_Buffer;
    const std::span<const std::uint8_t> rest(steps.data() + steps.size(), data + size);
    const auto head = rest.first(std::min<std::size_t>(data[1], rest.size()));
    const Layout layout{head, std::int64_t{Suchstart} - std::int64_t(shift),
                        rest.subspan(head.size())};

    static const fixtures::Temp_Dir dir;
    static Run run(dir / "spiel.sav");
    run.Start(read_buffer_size, layout);
    for (const auto step : steps)
        run.Do(step % Steps);
    run.Finish();
    return 0;
}
