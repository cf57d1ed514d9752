/*
 * Runs the coaster binary as a separate process and judges it by exit status, standard output and
 * standard error. Scripts go in on standard input through "--script -", and what one run leaves
 * for the next passes through the data folder. The tests cover saved settings, refused scripts and
 * options, two copies on one folder, a missing display and a folder that cannot be written. Error
 * texts are matched as fragments, so wording around them may change, but the fragments themselves
 * are fixed here.
 */
#include <gtest/gtest.h>

#include "FlowSupport.h"

TEST(HeadlessFlow, SettingsWrittenByAScriptAreReadBackByTheNextRun) {
  TempDir data("coaster-flow");
  const std::string dir = " --data-dir '" + data.path.string() + "'";
  const RunResult first = RunCoaster("--headless --script -" + dir,
                                     "# a first session\n"
                                     "set Coins int 250\n"
                                     "set Volume float 0.5\n"
                                     "set _sPlayerName string \"Ada Racer\"\n"
                                     "set Lowest int -2147483648\n"
                                     "get Coins\n"
                                     "wait 0.5\n"
                                     "print prefs\n"
                                     "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto lines = first.Lines();
  // Only "get" and "print prefs" answer with a line; the comment, "set" and "wait" must stay
  // silent.
  ASSERT_EQ(lines.size(), 2u) << first.out;
  EXPECT_EQ(lines[0], "Coins=250");
  // The launch counts itself ("SessionCount") and stamps the first launch
  // for the return-visit pop-ups (moments of the device clock) beside what
  // the script wrote.
  std::string prefs = lines[1];
  // Cuts the two time stamps out, as their values differ from run to run. With
  // "DailyGiftLastTime":"123","Lowest":1 the search for the closing quote and comma stops after
  // 123, and erasing end + 2 - at characters leaves "Lowest":1. This relies on another key
  // following the stamp, which holds because the keys come out sorted.
  for (const char* key : {"DailyGiftLastTime", "OfflineEarningsLastTime"}) {
    const std::string field = std::string("\"") + key + "\":\"";
    const size_t at = prefs.find(field);
    ASSERT_NE(at, std::string::npos) << key << " missing in " << prefs;
    const size_t end = prefs.find("\",", at + field.size());
    ASSERT_NE(end, std::string::npos);
    prefs.erase(at, end + 2 - at);
  }
  // Compared whole, so any further key that a launch starts to save fails here. Lowest is the
  // smallest 32-bit int and must survive the round trip.
  EXPECT_EQ(prefs, R"({"Coins":250,"Lowest":-2147483648,"SessionCount":1,"Volume":0.5,"_sPlayerName":"Ada Racer"})");

  // This script has no "quit": the end of its input must also end the run with 0. Gems was never
  // set, so it reads as missing rather than as 0.
  const RunResult second = RunCoaster("--headless --script -" + dir, "get Coins\nget _sPlayerName\nget Gems\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.Lines(), (std::vector<std::string>{"Coins=250", "_sPlayerName=Ada Racer", "Gems=<missing>"}));
}

TEST(HeadlessFlow, ScriptErrorsNameTheLineAndFailTheRun) {
  TempDir data("coaster-flow");
  const std::string dir = " --data-dir '" + data.path.string() + "'";
  struct Case {
    std::string script;
    std::string message;
  };
  // The first script fails on its second line, which shows that the count starts at 1 and that the
  // valid line before it passed. 2147483648 is one more than a 32-bit int holds, and 1e300 is
  // beyond a float.
  const Case cases[] = {
      {"get A\nfly away\n", "script line 2: unknown command 'fly'"},
      {"set A int 1.5\n", "script line 1: not an int: 1.5"},
      {"load Nowhere\n", "script line 1: no scene named 'Nowhere'"},
      {"until scene Nowhere 0.5\n", "script line 1: until scene: still not true"},
      {"print object No/Such/Thing\n", "script line 1: no active object at 'No/Such/Thing'"},
      // Numbers out of range fail their line instead of running nothing, or forever.
      {"frames 1e30\n", "script line 1: frames needs a whole count from 0 to 10000000"},
      {"frames 2.5\n", "script line 1: frames needs a whole count"},
      {"wait 1e30\n", "script line 1: wait needs seconds from 0 to 86400"},
      {"wait nan\n", "script line 1: wait needs seconds"},
      {"wait 0.001\n", "script line 1: wait 0.001 is shorter than one frame"},
      {"until scene Nowhere 1e30\n", "script line 1: until: the time-out must be seconds from 0 to 86400"},
      {"key NoSuchKey\n", "script line 1: no key named 'NoSuchKey'"},
      {"set X float 1e300\n", "script line 1: not a float: 1e300"},
      {"set X int 2147483648\n", "script line 1: not an int: 2147483648"},
      {"drag 0 0 1e30 0 1\n", "script line 1: drag needs canvas points"},
      {"drag 0 0 10 0 1e9\n", "script line 1: drag needs seconds from 0 to 600"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunCoaster("--headless --script -" + dir, c.script);
    EXPECT_NE(r.status, 0) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr was: " << r.err;
  }
}

TEST(HeadlessFlow, CommandLineAnswers) {
  struct Case {
    std::string args;
    int status;
    std::string inOut;
    std::string inErr;
  };
  // Refused options exit with 2. In the pair of --dt 0.0001 and --seconds 1000000 both values are
  // within their own range, but together they ask for 10000000000 frames, so the product needs its
  // own limit.
  const Case cases[] = {
      {"--help", 0, "--headless", ""},
      {"--version", 0, "coaster ", ""},
      {"--fly", 2, "", "unknown option '--fly'"},
      {"--headless --frames x", 2, "", "--frames needs a whole number"},
      // Numbers must be finite and in range; no pair of them may ask for an endless run.
      {"--headless --dt nan", 2, "", "--dt needs seconds from 0.0001 to 1"},
      {"--headless --dt 1e-30 --seconds 1", 2, "", "--dt needs seconds from 0.0001 to 1"},
      {"--headless --seconds nan", 2, "", "--seconds needs seconds from 0 to 1000000"},
      {"--headless --seconds inf", 2, "", "--seconds needs seconds"},
      {"--headless --dt 0.0001 --seconds 1000000", 2, "", "would be more than 100000000 frames"},
      {"--headless --frames 1e30", 2, "", "--frames needs a whole number"},
      {"--screenshot x.png --after nan", 2, "", "--after needs seconds"},
      {"--headless --set no_such_setting=1 --frames 1", 2, "", "--set: unknown setting 'no_such_setting'"},
      {"--headless --set time_timeout=1 --frames 1", 0, "", ""},
  };
  TempDir data("coaster-flow");
  for (const auto& c : cases) {
    // The folder is given through the environment here, which leaves the tested command line
    // exactly as listed.
    const RunResult r = RunCoaster(c.args, "", "COASTER_DATA_DIR='" + data.path.string() + "'");
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    // An empty expectation means that stream is not checked.
    if (!c.inOut.empty()) {
      EXPECT_NE(r.out.find(c.inOut), std::string::npos) << c.args << ": " << r.out;
    }
    if (!c.inErr.empty()) {
      EXPECT_NE(r.err.find(c.inErr), std::string::npos) << c.args << ": " << r.err;
    }
  }
}

TEST(HeadlessFlow, ASecondCopyOnTheSameDataFolderIsRefusedClearly) {
  TempDir data("coaster-flow");
  const std::string dir = " --data-dir '" + data.path.string() + "'";
  // The first copy holds the store while it waits on its script's standard input.
  const std::string cmd = "sleep 2 | '" + std::string(COASTER_BINARY) + "' --headless --script -" + dir + " &";
  // With "&" the shell returns at once; 0 says only that the command was launched, not that the
  // game is up.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // Gives the first copy time to take the folder; the second must start well inside its two
  // seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const RunResult r = RunCoaster("--headless --frames 1" + dir);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("another copy of the game is running"), std::string::npos) << r.err;
  // Together with the 500 ms above this passes the two-second mark, so the first copy can finish
  // before TempDir removes its folder.
  std::this_thread::sleep_for(std::chrono::milliseconds(1800));
}

TEST(HeadlessFlow, WithoutADisplayTheWindowedGameSaysSoInOneLine) {
  TempDir data("coaster-flow");
  // Both display variables are unset and SDL is held to x11, so the result does not depend on the
  // desktop the test runs on.
  const RunResult r = RunCoaster("--data-dir '" + data.path.string() + "'", "",
                                 "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// A data folder the game cannot write: it plays on, and the player is told
// once that progress is not saved.
TEST(HeadlessFlow, AFolderThatCannotBeWrittenPlaysOnAndSaysProgressIsNotSaved) {
  // Directories cannot be created under /proc even by root, so this fails the same way whichever
  // user runs the test.
  const RunResult r = RunCoaster("--headless --data-dir /proc/self/coaster --script -",
                                 "set Coins int 5\nframes 2\nprint ui\nget Coins\nwait 6\nprint ui\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("coaster: progress cannot be saved: "), std::string::npos) << r.err;
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 3u) << r.out;
  // The pattern has no closing quote because the system's reason may follow the path.
  EXPECT_NE(lines[0].find(R"("toast":"progress cannot be saved: cannot create the data folder /proc/self/coaster)"),
            std::string::npos)
      << lines[0];
  // The value is still served from memory although nothing reached the disk.
  EXPECT_EQ(lines[1], "Coins=5");
  // After the six-second wait the message must be gone and not raised again.
  EXPECT_NE(lines[2].find(R"("toast":null)"), std::string::npos) << lines[2];
}
