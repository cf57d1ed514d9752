// The recorded-run format: words survive the quoting, numbers read back as
// the same floats, and a file that is not a whole recording is refused with
// the line that shows it.
#include "app/ReplayFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

constexpr const char* kSmallRun = R"(coaster-replay 1
# a comment
seed 42
mode window
level 3
size 540 960
set product_name "Coaster Rush"
clock 1798219667.34 3600
prefs 1
pref Coins int 300
start
f 0.0166666675 2
down 0 270 205.5
f 0.02
up 0 270 205.5
text "a \"b\"\n"
check 3 scene=S_MainMenu state=Init
end 3 2
pref Coins int 200
pref PlayerName string "x y"
)";

bool Read(const std::string& text, ReplayFile& f, std::string& error) {
  std::istringstream in(text);
  return ReadReplay(in, f, error);
}

TEST(ReplayFile, ReadsEverySectionOfARun) {
  ReplayFile f;
  std::string error;
  ASSERT_TRUE(Read(kSmallRun, f, error)) << error;
  EXPECT_EQ(f.seed, 42u);
  EXPECT_EQ(f.mode, "window");
  EXPECT_EQ(f.level, 3);
  ASSERT_EQ(f.settings.size(), 1u);
  EXPECT_EQ(f.settings[0].second, "Coaster Rush");
  // The clock is kept as whole seconds and ticks, ten million to the second, so .34 becomes
  // 3400000.
  EXPECT_EQ(f.clockSeconds, 1798219667);
  EXPECT_EQ(f.clockTicks, 3400000);  // ".34": fewer than 7 decimals are tenths of a second and so on
  EXPECT_EQ(f.utcOffset, 3600);
  EXPECT_FALSE(f.freshPrefs);
  ASSERT_EQ(f.startPrefs.size(), 1u);
  EXPECT_EQ(f.frames, 3);
  // The repeated frame is one step with a count of 2, so there are six steps: two `f`, down, up,
  // text and check.
  ASSERT_EQ(f.steps.size(), 6u);
  EXPECT_EQ(f.steps[0].count, 2);
  EXPECT_EQ(f.steps[1].kind, ReplayStep::Kind::Down);
  EXPECT_FLOAT_EQ(f.steps[1].y, 205.5f);
  EXPECT_EQ(f.steps[4].text, "a \"b\"\n");
  EXPECT_EQ(f.steps[5].line, 17);
  ASSERT_EQ(f.finalPrefs.size(), 2u);
  EXPECT_EQ(f.finalPrefs[1].value, "x y");
}

TEST(ReplayFile, RefusesAnIncompleteOrInconsistentRunNamingTheLine) {
  struct Case {
    const char* what;
    std::string from, to;  // replaced in kSmallRun
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no seed", "seed 42\n", "", "line 10: the header has no seed"},
      {"a header line it does not know", "mode window\n", "colour red\n", "line 4: unknown header line 'colour'"},
      {"a clock with too many decimals", "1798219667.34 ", "1798219667.123456789 ", "line 8: clock needs"},
      {"fewer start settings than counted", "prefs 1\n", "prefs 2\n", "line 11: expected a pref line, not 'start'"},
      {"a pref of no kind", "pref Coins int 300", "pref Coins money 300", "line 10: pref Coins: the kind must be"},
      {"an int that is none", "pref Coins int 300", "pref Coins int 3e2", "line 10: pref Coins: not an int"},
      {"frames counted wrong at the end", "end 3 2", "end 4 2", "line 18: 'end' says 4 frames, the file has 3"},
      {"final settings missing", "pref PlayerName string \"x y\"\n", "", "line 19: the file ends inside the saved settings"},
      {"more after the end", "\"x y\"\n", "\"x y\"\npref Gems int 1\n", "line 21: nothing may follow"},
      {"a finger that is no number", "down 0 270", "down zero 270", "line 13: 'down' needs a finger"},
      {"a file other than the reminders", "prefs 1\n", "file settings.db x\nprefs 1\n", "line 9: file: a recording holds"},
  };
  for (const Case& c : cases) {
    std::string text = kSmallRun;
    const size_t at = text.find(c.from);
    // Stops here if the sample no longer holds the text to replace; otherwise the case would run
    // on an unchanged recording. Just the first match is replaced, so `from` has to be specific
    // enough.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    ReplayFile f;
    std::string error;
    EXPECT_FALSE(Read(text, f, error)) << c.what;
    // rfind from position 0 matches at the very start or not at all, so a message in the table may
    // be just the beginning of the full error.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
  }
}

TEST(ReplayFile, WordsAndNumbersReadBackAsWritten) {
  // Each word would be lost or changed without quoting: an empty one would vanish, a space would
  // split it, a newline would end the line and a leading # could pass for a comment. The last one
  // checks bytes outside ASCII.
  const std::vector<std::string> words = {"plain_word", "", "two words", "say \"hi\"", "back\\slash", "line\nbreak",
                                          "tab\there", std::string("bell\x07", 5), "#not-a-comment", "ünï"};
  std::string line;
  for (const auto& w : words) line += ReplayWord(w) + " ";
  std::vector<std::string> back;
  std::string error;
  ASSERT_TRUE(SplitReplayLine(line, back, error)) << error;
  EXPECT_EQ(back, words);
  // A word that needs no quotes is written without them.
  EXPECT_EQ(ReplayWord("plain_word"), "plain_word");

  // The comparison is exact, not near: a replay must get back the very float that was recorded,
  // whether it has no short decimal form, like 1/60, or lies near the end of the range.
  for (float v : {1.0f / 60.0f, 0.1f, 205.438995f, -3.4e38f, 1e-7f, 0.0f}) {
    EXPECT_EQ(std::strtof(ReplayNumber(v).c_str(), nullptr), v) << ReplayNumber(v);
  }
}

}  // namespace
}  // namespace app
