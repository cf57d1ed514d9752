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
                                     "get Coins\n"
                                     "wait 0.5\n"
                                     "print prefs\n"
                                     "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto lines = first.Lines();
  ASSERT_EQ(lines.size(), 2u) << first.out;
  EXPECT_EQ(lines[0], "Coins=250");
  // The launch counts itself ("SessionCount") beside what the script wrote.
  EXPECT_EQ(lines[1], R"({"Coins":250,"SessionCount":1,"Volume":0.5,"_sPlayerName":"Ada Racer"})");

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
  const Case cases[] = {
      {"get A\nfly away\n", "script line 2: unknown command 'fly'"},
      {"set A int 1.5\n", "script line 1: not an int: 1.5"},
      {"load Nowhere\n", "script line 1: no scene named 'Nowhere'"},
      {"until scene Nowhere 0.5\n", "script line 1: until scene: still not true"},
      {"print object No/Such/Thing\n", "script line 1: no active object at 'No/Such/Thing'"},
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
  const Case cases[] = {
      {"--help", 0, "--headless", ""},
      {"--version", 0, "coaster ", ""},
      {"--fly", 2, "", "unknown option '--fly'"},
      {"--headless --frames x", 2, "", "--frames needs a whole number"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunCoaster(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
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
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const RunResult r = RunCoaster("--headless --frames 1" + dir);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("another copy of the game is running"), std::string::npos) << r.err;
  std::this_thread::sleep_for(std::chrono::milliseconds(1800));
}

TEST(HeadlessFlow, WithoutADisplayTheWindowedGameSaysSoInOneLine) {
  TempDir data("coaster-flow");
  const RunResult r = RunCoaster("--data-dir '" + data.path.string() + "'", "",
                                 "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}
