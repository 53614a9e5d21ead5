// libFuzzer target: the fuzzer's bytes become a savegame and a run of the user's operations on
// it, and after every step the core must agree with the step-by-step searches of the tests and
// keep the savegame's promises. Any difference, crash or sanitizer report ends the run.
//
// Input: [shift] [filler] [n] [n operation bytes] [data]. The savegame is Suchstart - 1 - shift
// bytes of the filler byte followed by the data, so that the data's first `shift` bytes lie
// before the scan start: a load starts the searches inside the data, and only a barracks
// maximise, which restarts them at position 1, lets them see what lies before it.

#include "fixtures.h"
#include "hq_block.h"
#include "kaserne_block.h"
#include "literal_scan.h"
#include "spielstand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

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

// The whole file in one read into a buffer kept from call to call: fresh buffers of this size
// cost a page fault for every page under the sanitizers.
void Read_Whole_File(const std::filesystem::path& path, Bytes& bytes) {
    bytes.resize(std::filesystem::file_size(path));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The savegame on disk, the core's view of it, and the literal reference beside it. One run
// serves every input, so that its buffers are not made anew each time.
class Run {
public:
    explicit Run(const std::filesystem::path& path) : path_(path), model_({}) {}

    void Start(Bytes bytes) {
        bytes_ = bytes;
        fixtures::Write_File(path_, bytes_);
        model_ = literal::Model(std::move(bytes));
        shown_hq_.reset();
        shown_kaserne_.reset();
        Do(Reload);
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
            spielstand_.Rewind_To_Scan_Start();
            model_.Seek_Position(Suchstart);
            return Check_Same_State();
        case Reload:
            spielstand_.Load_At_Scan_Start(path_);
            model_.Seek_Position(Suchstart); // as a fresh open: the model's state is its position
            return Check_Same_State();
        }
    }

private:
    std::int64_t Size() const { return std::int64_t(bytes_.size()); }
    std::uint8_t At(std::int64_t position) const { return bytes_[std::size_t(position - 1)]; }
    Position Next_Position() const { return spielstand_.Last_Read_Position() + 1; }

    void Check_Same_State() {
        Check(spielstand_.Last_Read_Position() == model_.Last_Read_Position(),
              "the position matches the step-by-step search");
        Check(spielstand_.At_End() == model_.At_End(),
              "the end condition matches the step-by-step search");
        Check(std::int64_t(std::filesystem::file_size(path_)) == Size(),
              "the file's length never changes");
    }

    void Search_HQ() {
        const auto found = Find_Next_HQ_Block(spielstand_);
        const auto expected = literal::Find_Next_HQ_Block(model_);
        Check(found.has_value() == expected.has_value(), "HQ: found exactly when the reference is");
        Check_Same_State();
        shown_hq_.reset();
        if (!found) {
            Check(spielstand_.At_End(), "HQ: not found leaves the end condition set");
            return;
        }
        const Position block = found->Fundposition;
        Check(block == expected->fundposition && found->Counts == expected->counts,
              "HQ: position and counts match the reference");
        Check(block >= 1, "HQ: a found position is at least 1");
        const std::int64_t marker = std::int64_t{block} + HQ_Layout::Block_Before_Marke;
        for (int pair = 0; pair < HQ_Layout::Marke_Pairs; ++pair)
            Check(marker + 2 * pair <= Size() && At(marker + 2 * pair) == HQ_Layout::Marke_Byte,
                  "HQ: the marker's 0x80 bytes stand where the layout says");
        for (int count = 0; count < 5; ++count)
            Check(found->Counts[count] == At(block + 2 * count) + 256 * At(block + 2 * count + 1),
                  "HQ: the counts are the block's words");
        Check(Next_Position() == block + HQ_Layout::Resume_Distance && !spielstand_.At_End(),
              "HQ: the search resumes at the marker's last byte");
        shown_hq_ = block;
    }

    void Search_Kaserne() {
        const auto found = Find_Next_Kaserne_Block(spielstand_);
        const auto expected = literal::Find_Next_Kaserne_Block(model_);
        Check(found.has_value() == expected.has_value(),
              "barracks: found exactly when the reference is");
        Check_Same_State();
        shown_kaserne_.reset();
        if (!found) {
            Check(spielstand_.At_End(), "barracks: not found leaves the end condition set");
            return;
        }
        const Position block = found->Fundposition;
        Check(block == expected->fundposition && found->Counts == expected->counts,
              "barracks: position and counts match the reference");
        Check(block >= 38 && block + Kaserne_Layout::Block_Counts - 1 <= Size(),
              "barracks: the block lies wholly in the file");
        const std::int64_t marker = std::int64_t{block} - 37;
        for (std::size_t index = 0; index < Kaserne_Layout::Marke.size(); ++index)
            Check(At(marker + std::int64_t(index)) == Kaserne_Layout::Marke[index],
                  "barracks: the marker stands where the layout says");
        for (int count = 0; count < 5; ++count)
            Check(found->Counts[count] == At(block + count),
                  "barracks: the counts are the block's bytes");
        Check(Next_Position() == marker + 4 && !spielstand_.At_End(),
              "barracks: the search resumes after the marker");
        shown_kaserne_ = block;
    }

    // Only a shown block can be maximised, as in the main window.
    void Maximise_HQ() {
        if (!shown_hq_)
            return;
        const Position block = *shown_hq_;
        Maximise_HQ_Block(spielstand_, path_, block);
        for (int offset = 0; offset < 2 * HQ_Layout::Block_Counts; offset += 2) {
            bytes_[std::size_t(block - 1 + offset)] = 0x10;
            bytes_[std::size_t(block + offset)] = 0x27;
        }
        model_ = literal::Model(bytes_);
        model_.Seek_Position(block + HQ_Layout::Resume_Distance);
        Check_File("HQ: a maximise changes exactly its block");
    }

    void Maximise_Kaserne() {
        if (!shown_kaserne_)
            return;
        const Position block = *shown_kaserne_;
        Maximise_Kaserne_Block(spielstand_, path_, block);
        for (int offset = 0; offset < Kaserne_Layout::Block_Counts; ++offset)
            bytes_[std::size_t(block - 1 + offset)] = Kaserne_Layout::Patch_Value;
        model_ = literal::Model(bytes_); // open again, at position 1
        Check_File("barracks: a maximise changes exactly its block");
    }

    void Check_File(const char* promise) {
        Check_Same_State();
        Read_Whole_File(path_, on_disk_);
        Check(on_disk_ == bytes_, promise);
    }

    std::filesystem::path path_;
    Bytes bytes_;
    Bytes on_disk_;
    literal::Model model_;
    Spielstand spielstand_;
    std::optional<Position> shown_hq_;
    std::optional<Position> shown_kaserne_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size < std::size_t(3) + data[2])
        return -1; // not an input of this target; keep it out of the corpus
    const std::size_t shift = data[0];
    const std::uint8_t filler = data[1];
    const std::uint8_t* steps = data + 3;
    const std::size_t step_count = data[2];

    Bytes bytes(std::size_t(Suchstart) - 1 - shift + (size - 3 - step_count), filler);
    std::copy(steps + step_count, data + size, bytes.end() - std::ptrdiff_t(size - 3 - step_count));

    static const fixtures::Temp_Dir dir;
    static Run run(dir / "spiel.sav");
    run.Start(std::move(bytes));
    for (std::size_t index = 0; index < step_count; ++index)
        run.Do(steps[index] % Steps);
    return 0;
}
