// Objects that survive scene loads exist once, however often the player goes
// home: the launch scene must not add another of them on every visit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "FlowSupport.h"

TEST(PersistentObjectsFlow, PauseThenHomeAgainAndAgainKeepsOneOfEach) {
  TempDir data("coaster-flow");
  // A multi-player race opens with the HUD's start button; its pause page's
  // home button goes back through the launch scene to the menu.
  std::string script = "set UnlockedLevelsSP int 3\nset SelectedLevelSP int 2\n";
  for (int round = 0; round < 3; ++round) {
    script +=
        "set SelectedMode int 1\n"
        "load Sky_Level_1\n"
        "until active HUD/Btn_Start 10\n"
        "tap HUD/Btn_Start\n"
        "until active HUD/TopBar/Btn_Pause 10\n"
        "tap HUD/TopBar/Btn_Pause\n"
        "until active HUD/Pause/Panel/Btn_Home 5\n"
        "wait 1\n"
        "tap HUD/Pause/Panel/Btn_Home\n"
        "until scene Launch 5\n"
        "until scene S_MainMenu 20\n"
        "print scene\n";
  }
  const RunResult r = RunCoaster("--headless --seed 5 --script - --data-dir '" + data.path.string() + "'", script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 3u) << r.out;
  for (const std::string& line : lines) {
    const auto scene = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(scene.contains("persistent")) << line;
    std::multiset<std::string> kept;
    for (const auto& name : scene["persistent"]) kept.insert(name.get<std::string>());
    EXPECT_EQ(kept.count("LaunchOverlay"), 1u) << line;
    EXPECT_EQ(kept.count("SoundManager"), 1u) << line;
    EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()).size(), kept.size()) << line;
  }
}
