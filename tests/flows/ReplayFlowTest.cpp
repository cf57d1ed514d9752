// Recorded runs (--record) replay to the same outcome (--replay); a damaged
// recording is refused with its line named, and one whose inputs were edited
// reports the frame where play went another way.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"

namespace {

// A file that cannot be opened gives an empty string, so the checks on the content fail instead.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Line ends are dropped and a final newline adds no empty line, so JoinLines restores a text that
// ended in a newline exactly.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The summary line of an autoplay run, without its wall time.
nlohmann::json Summary(const RunResult& r) {
  // Takes the first JSON object that has an outcome and skips other output. The wall time is
  // removed because it differs between two runs that played the same.
  for (const auto& l : r.Lines()) {
    if (!l.empty() && l.front() == '{') {
      auto j = nlohmann::json::parse(l, nullptr, false);
      if (j.is_object() && j.contains("outcome")) {
        j.erase("wall_ms");
        return j;
      }
    }
  }
  // Null means no summary was found. Two nulls compare equal, so a caller that needs a summary
  // must also check for null.
  return nullptr;
}

// A short run through the menu: saved settings set by the script, a scene
// load, taps on the hub's buttons, the back key, then the bot races.
constexpr const char* kMenuScript = R"(set UnlockedLevelsSP int 3
set Coins int 300
load S_MainMenu
wait 3
tap @S_Mainmenu.ModesClick
wait 0.6
key Escape
wait 0.6
tap @S_Mainmenu.BoosterUpgradeClick
tap @S_Mainmenu.StartBtnClick
autoplay on
until state over 300
print race
)";

struct RecordedRun {
  std::string name;
  std::string args;    // the run, without data folder and recording
  std::string script;  // standard input ("" for none)
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failed case, not
// the raw bytes of the struct.
void PrintTo(const RecordedRun& r, std::ostream* os) { *os << r.name; }

class RecordedRuns : public ::testing::TestWithParam<RecordedRun> {};

// Plays the same run with and without recording and compares the two, then replays the recording.
// The replay gets nothing but the file, so seed, inputs and starting settings must all come from
// it.
TEST_P(RecordedRuns, ReplayIdenticallyAndRecordingLeavesPlayAsItWas) {
  const RecordedRun& run = GetParam();
  // Separate data folders keep either run from starting with settings the other saved.
  TempDir plain("coaster-replay-plain"), data("coaster-replay-data"), files("coaster-replay-files");
  const auto file = files.path / "run.replay";
  const RunResult without = RunCoaster(run.args + " --data-dir '" + plain.path.string() + "'", run.script);
  const RunResult with =
      RunCoaster(run.args + " --data-dir '" + data.path.string() + "' --record '" + file.string() + "'", run.script);
  ASSERT_EQ(with.status, 0) << with.err;
  ASSERT_EQ(without.status, 0) << without.err;
  // Recording changes nothing the run prints (the bot's summary is its outcome).
  EXPECT_EQ(Summary(with), Summary(without));
  // A bot run prints its wall time, so its full output cannot be compared and the summary stands
  // for it; it must exist, or the comparison above would be null against null. A scripted run is
  // held to identical output, character for character.
  if (run.script.empty()) {
    EXPECT_FALSE(Summary(with).is_null()) << with.out;
  } else {
    EXPECT_EQ(with.out, without.out);
  }

  const RunResult replay = RunCoaster("--replay '" + file.string() + "'");
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_NE(replay.out.find("\"result\": \"identical\""), std::string::npos) << replay.out;
  const std::string text = Slurp(file);
  // The newline in front ties the match to the start of a line.
  EXPECT_NE(text.find("\ncheck "), std::string::npos) << "a recording holds checkpoints";
  EXPECT_NE(text.find("\ndown "), std::string::npos) << "the taps went through the input path";
}

// The lambda turns each name into the test's suffix, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Replay, RecordedRuns,
    ::testing::Values(RecordedRun{"SinglePlayerBot", "--headless --seed 7 --autoplay --level 2", ""},
                      RecordedRun{"MultiPlayerBot", "--headless --seed 3 --autoplay --mp Candy 0", ""},
                      RecordedRun{"MenuScript", "--headless --seed 5 --script -", kMenuScript}),
    [](const auto& info) { return info.param.name; });

// One recording of the bot's race on level 2, made once for the cases below.
class ReplayEdits : public ::testing::Test {
 protected:
  // The recording's data folder is local here, because the cases need just the file in dir_ and
  // its lines.
  static void SetUpTestSuite() {
    dir_ = new TempDir("coaster-replay-edits");
    TempDir data("coaster-replay-edits-data");
    const auto file = dir_->path / "race.replay";
    const RunResult r = RunCoaster("--headless --seed 7 --autoplay --level 2 --data-dir '" + data.path.string() +
                                   "' --record '" + file.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    lines_ = SplitLines(Slurp(file));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Replays the recording after `edit`.
  RunResult ReplayEdited(const std::function<void(std::vector<std::string>&)>& edit) {
    // Each case edits a copy, so lines_ stays as recorded and the cases can run in any order.
    std::vector<std::string> lines = lines_;
    edit(lines);
    const auto file = dir_->path / "edited.replay";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game opens it.
    std::ofstream(file) << JoinLines(lines);
    return RunCoaster("--replay '" + file.string() + "'");
  }
  // Searches from index `from` onwards, including it; pass i + 1 to find the next match after i.
  // Without a match it records a failure but does not stop the test, and returns lines.size(),
  // which is not a valid index.
  static size_t Find(const std::vector<std::string>& lines, const std::string& start, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
      if (lines[i].rfind(start, 0) == 0) return i;
    }
    ADD_FAILURE() << "no line starting with '" << start << "'";
    return lines.size();
  }
  // The frame of the first checkpoint after line i.
  static long NextCheckFrame(const std::vector<std::string>& lines, size_t i) {
    // Skips the six characters of "check "; stol then stops at the first non-digit, so "check 120
    // state=Init" gives 120.
    const size_t c = Find(lines, "check ", i);
    return c < lines.size() ? std::stol(lines[c].substr(6)) : -1;
  }

  static TempDir* dir_;
  static std::vector<std::string> lines_;
};

TempDir* ReplayEdits::dir_ = nullptr;
std::vector<std::string> ReplayEdits::lines_;

TEST_F(ReplayEdits, ADamagedFileIsRefusedWithItsLine) {
  struct Damage {
    const char* what;
    std::function<size_t(std::vector<std::string>&)> edit;  // returns the 0-based line it damaged
    const char* message;
  };
  // Each entry breaks one line and leaves the rest intact, so the reported line is unambiguous.
  // The checkpoint case overwrites the first two characters of the frame number: "check 60"
  // becomes "check 77".
  const std::vector<Damage> damages = {
      {"another version", [](auto& l) { l[0] = "coaster-replay 99"; return size_t{0}; }, "format version 99"},
      {"an unknown step", [](auto& l) { size_t i = Find(l, "f "); l[i] = "jump 3"; return i; }, "unknown step 'jump'"},
      {"a frame time that is no number", [](auto& l) { size_t i = Find(l, "f "); l[i] = "f fast"; return i; },
       "frame time"},
      {"a checkpoint at the wrong frame", [](auto& l) { size_t i = Find(l, "check "); l[i].replace(6, 2, "77"); return i; },
       "'check' needs the frame number"},
      {"a quote left open", [](auto& l) { size_t i = Find(l, "set "); l[i] += " \"open"; return i; }, "not closed"},
      {"a tap with a bad finger", [](auto& l) { size_t i = Find(l, "down "); l[i] = "down x 1 2"; return i; }, "finger"},
  };
  for (const Damage& d : damages) {
    size_t line = 0;
    const RunResult r = ReplayEdited([&](auto& l) { line = d.edit(l); });
    // Status 2 means the recording was refused; a readable one that plays differently ends with 1.
    EXPECT_EQ(r.status, 2) << d.what << "\n" << r.err;
    EXPECT_NE(r.err.find("line " + std::to_string(line + 1) + ": "), std::string::npos) << d.what << "\n" << r.err;
    EXPECT_NE(r.err.find(d.message), std::string::npos) << d.what << "\n" << r.err;
  }
  // A recording cut short (a killed run) has no end.
  const RunResult cut = ReplayEdited([](auto& l) { l.resize(l.size() / 2); });
  EXPECT_EQ(cut.status, 2);
  EXPECT_NE(cut.err.find("ends before 'end'"), std::string::npos) << cut.err;
}

// These recordings stay well formed, so the replay runs and must stop at the first checkpoint
// after the edit. Each edit works out that frame from the file itself.
TEST_F(ReplayEdits, AnEditedInputReportsTheFrameItDivergedAt) {
  struct Edit {
    const char* what;
    std::function<long(std::vector<std::string>&)> edit;  // returns the frame the replay must name
    const char* differs;                                   // a field of the message
  };
  const std::vector<Edit> edits = {
      {"the START tap left out",
       [](auto& l) {
         const size_t down = Find(l, "down ");
         const size_t up = Find(l, "up ", down);
         // The later line goes first: with the press at 10 and the release at 12, erasing 10 first
         // would move the release to 11.
         l.erase(l.begin() + static_cast<long>(up));
         l.erase(l.begin() + static_cast<long>(down));
         return NextCheckFrame(l, down);
       },
       "state recorded GamePlay, replayed Init"},
      {"a drag that ends on the other side",
       [](auto& l) {
         // The second press is the bot's first lean; its last move and release go the other way.
         const size_t down = Find(l, "down ", Find(l, "down ") + 1);
         const size_t up = Find(l, "up ", down);
         for (size_t i = down + 1; i <= up; ++i) {
           if (l[i].rfind("move 0 ", 0) == 0 || l[i].rfind("up 0 ", 0) == 0) {
             std::vector<std::string> w;
             std::istringstream in(l[i]);
             for (std::string s; in >> s;) w.push_back(s);
             // Mirrors the third word about 270, so 400 becomes 140, and keeps the fourth. The
             // press itself is left alone, so the drag starts where it did.
             l[i] = w[0] + " 0 " + std::to_string(540.0 - std::stod(w[2])) + " " + w[3];
           }
         }
         return NextCheckFrame(l, down);
       },
       "lean recorded"},
      {"another frame time",
       [](auto& l) {
         // Looks for a checkpoint taken during the race, so that the changed time acts on a moving
         // player.
         size_t racing = Find(l, "check ");
         while (racing < l.size() && l[racing].find("state=GamePlay") == std::string::npos) racing = Find(l, "check ", racing + 1);
         const size_t f = Find(l, "f ", racing);
         // The search starts at 2, after "f ", so it finds the space behind the time: "f 0.02 3"
         // becomes "f 0.05 3".
         const size_t count = l[f].find(' ', 2);  // keep the frame count: only the time differs
         l[f] = "f 0.05" + (count == std::string::npos ? std::string() : l[f].substr(count));
         return NextCheckFrame(l, f);
       },
       "player recorded"},
  };
  for (const Edit& e : edits) {
    long frame = 0;
    const RunResult r = ReplayEdited([&](auto& l) { frame = e.edit(l); });
    EXPECT_EQ(r.status, 1) << e.what << "\n" << r.err;
    // The space after the number keeps frame 12 from matching a report of frame 120.
    EXPECT_NE(r.err.find("diverged at frame " + std::to_string(frame) + " "), std::string::npos)
        << e.what << "\n" << r.err;
    EXPECT_NE(r.err.find(e.differs), std::string::npos) << e.what << "\n" << r.err;
  }
}

TEST_F(ReplayEdits, AChangedFinalSettingIsReportedAtTheEnd) {
  const RunResult r = ReplayEdited([](auto& l) {
    const size_t end = Find(l, "end ");
    // The search starts at the end line, so the line changed is among the final settings and not
    // an earlier one with the same start.
    const size_t coins = Find(l, "pref SP_PlayedCount ", end);
    l[coins] = "pref SP_PlayedCount int 41";
  });
  EXPECT_EQ(r.status, 1) << r.err;
  // The replayed value is 1 because the recorded run started from a fresh folder and played one
  // race.
  EXPECT_NE(r.err.find("the final saved settings differ: SP_PlayedCount recorded int 41, replayed int 1"),
            std::string::npos)
      << r.err;
}

TEST_F(ReplayEdits, NeedsAnEmptyDataFolder) {
  TempDir data("coaster-replay-busy");
  // The content is irrelevant; a file in the folder is enough to make it non-empty.
  std::ofstream(data.path / "settings.db") << "x";
  // The recording is written unedited, so the folder is the one reason left for a refusal.
  std::ofstream(dir_->path / "plain.replay") << JoinLines(lines_);
  const RunResult r = RunCoaster("--replay '" + (dir_->path / "plain.replay").string() + "' --data-dir '" +
                                 data.path.string() + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("needs an empty data folder"), std::string::npos) << r.err;
}

// The first call expects the complaint about options although it also names a recording the test
// did not create, so options are checked before the file is read.
TEST(Replay, TakesNoRunOptions) {
  const RunResult withOptions = RunCoaster("--replay x.replay --seed 3");
  EXPECT_EQ(withOptions.status, 2);
  EXPECT_NE(withOptions.err.find("--replay takes only --data-dir"), std::string::npos) << withOptions.err;
  const RunResult missing = RunCoaster("--replay /nonexistent/run.replay");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the recording"), std::string::npos) << missing.err;
}

}  // namespace
