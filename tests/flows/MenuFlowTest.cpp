// Whole-game runs through the menu hub, as a player taps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FlowSupport.h"

namespace {

// One level file is taken as the sign that the level data is in place; the other levels these
// tests load are not looked for here.
bool LevelsShipped() { return std::filesystem::exists(std::string(COASTER_DATA_SOURCE) + "/levels/Sky_Level_1.json"); }

// The JSON lines of a run (print ui, print race, print field ...), in order.
std::vector<nlohmann::json> JsonLines(const RunResult& r) {
  std::vector<nlohmann::json> out;
  for (const std::string& line : r.Lines()) {
    // The leading brace separates printed objects from the key=value lines of the get command, so
    // an index into the result counts print commands alone. A malformed object does not throw:
    // with exceptions off it is kept as a discarded value and still counts towards the size the
    // tests assert.
    if (!line.empty() && line.front() == '{') out.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return out;
}

// Reads the answer to a script's get command. The '=' is part of the match, so Coins does not
// match a longer key that starts the same way. The first match wins: when a script reads one key
// twice, as the purchase run does with SelectedUpgrade, the earlier reading is the one compared.
std::string Value(const RunResult& r, const std::string& key) {
  for (const std::string& line : r.Lines()) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  // Distinct from an empty saved value, and readable in the message of a failed comparison.
  return "<missing>";
}

// Three runs of the game share one data folder, so each starts from the settings the one before it
// saved. The tutorial has to come first, because the hub run expects level 2 to be current.
TEST(MenuFlow, ANewPlayerFinishesTheTutorialBuysABoosterOnTheHubAndWinsALevelFromTheList) {
  ASSERT_TRUE(LevelsShipped()) << "no level files in data/levels";
  TempDir data("coaster-menu-flow");
  const std::string dir = " --data-dir '" + data.path.string() + "'";
  // The two tutorial stages, as the career bot plays them from the launch scene.
  const RunResult tutorial = RunCoaster("--headless --seed 5 --career 2" + dir);
  // Fatal, since the hub run would otherwise start from progress that was not made.
  ASSERT_EQ(tutorial.status, 0) << tutorial.err;

  // The next start of the game opens the hub over the player's current level.
  const RunResult r = RunCoaster("--headless --seed 5 --script -" + dir,
                                 "until scene S_MainMenu 10\n"
                                 "wait 1\n"
                                 "print ui\n"
                                 "get SelectedLevelSP\n"
                                 "set Coins int 120\n"
                                 "set Booster int 3\n"
                                 "frames 1\n"
                                 "tap @S_Mainmenu.BoosterUpgradeClick\n"
                                 "get Booster\n"
                                 "get Coins\n"
                                 "tap @S_Mainmenu.ModesClick\n"
                                 "wait 0.6\n"
                                 "tap @S_ModeSelectionPageHandler.SinglePlayerClick\n"
                                 "wait 0.6\n"
                                 "print ui\n"
                                 "print field S_LevelSelectionItem[2].m_RaysEffect\n"
                                 "print field S_LevelSelectionItem[3].m_RaysEffect\n"
                                 "tap @S_LevelSelectionItem[2].PlayBtnClick\n"
                                 "until scene LoadingScene 2\n"
                                 "until scene Candy_Level_1 10\n"
                                 "wait 1\n"
                                 "print ui\n"
                                 "autoplay on\n"
                                 "until state over 300\n"
                                 "print race\n"
                                 "get UnlockedLevelsSP\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const auto lines = JsonLines(r);
  // Three print ui, two print field and one print race give six objects, in script order. The
  // check is fatal because the lines below index up to 5.
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0]["page"], "Menu") << lines[0];
  EXPECT_EQ(lines[0]["shown"], nlohmann::json::array({"S_Mainmenu"})) << lines[0];
  EXPECT_EQ(Value(r, "SelectedLevelSP"), "2") << "past the tutorial the hub plays the current level";
  EXPECT_EQ(Value(r, "Booster"), "4");
  // The script set 120 coins and 3 boosters; one tap on the upgrade took 100 coins and added one
  // booster, leaving 20 and 4.
  EXPECT_EQ(Value(r, "Coins"), "20");
  EXPECT_EQ(lines[1]["page"], "SinglePlayerLvlSelection") << lines[1];
  EXPECT_EQ(lines[2]["visible"], true) << "level 2 is the current one";
  // The effect marks the current level, so it must be off on the neighbouring item; checking both
  // rules out an effect that is shown on the whole list.
  EXPECT_EQ(lines[3]["visible"], false);
  EXPECT_EQ(lines[4]["shown"], nlohmann::json::array({"S_Mainmenu"})) << "the level opens with the hub up";
  const nlohmann::json& race = lines[5];
  EXPECT_EQ(race["scene"], "Candy_Level_1");
  EXPECT_EQ(race["mode"], 0);
  EXPECT_EQ(race["state"], "LC") << race;
  // Winning level 2, the newest one open, unlocks the next.
  EXPECT_EQ(Value(r, "UnlockedLevelsSP"), "3");

  // With 2500 coins the coaster list sells coaster 1, which the next race runs with.
  const RunResult buy = RunCoaster("--headless --seed 5 --script -" + dir,
                                   "set Coins int 2500\n"
                                   "until scene S_MainMenu 10\n"
                                   "wait 1\n"
                                   "tap @S_Mainmenu.PlayBtnClick\n"
                                   "wait 1\n"
                                   "tap @S_UpgradeItem[1].BuyWithCoinsClick\n"
                                   "wait 1\n"
                                   "print ui\n"
                                   "tap @S_UpgradeUnlockedPageHandler.ContinueBtnClick\n"
                                   "wait 1\n"
                                   "get Coins\n"
                                   "get SelectedUpgrade\n"
                                   "get Upgrade_Status_1\n"
                                   "autoplay on\n"
                                   "until state over 300\n"
                                   "print race\n"
                                   "get SelectedUpgrade\n");
  ASSERT_EQ(buy.status, 0) << buy.err << buy.out;
  const auto bought = JsonLines(buy);
  // One print ui after the purchase and one print race at the end.
  ASSERT_EQ(bought.size(), 2u) << buy.out;
  EXPECT_EQ(bought[0]["shown"], nlohmann::json::array({"S_Mainmenu", "S_UpgradeUnlockedPageHandler"})) << bought[0];
  // The script overwrites whatever the earlier win paid with 2500 and reads Coins before the race
  // begins, so zero means the coaster cost the full 2500 and no race reward is mixed in.
  EXPECT_EQ(Value(buy, "Coins"), "0");
  EXPECT_EQ(Value(buy, "SelectedUpgrade"), "1");
  EXPECT_EQ(Value(buy, "Upgrade_Status_1"), "1");
  EXPECT_EQ(bought[1]["state"], "LC") << bought[1];
  EXPECT_EQ(bought[1]["scene"], "S_MainMenu") << "the hub's start raced the menu's level";
}

// Starts from an empty data folder and sets progress and coins by script instead of playing the
// tutorial. One run then covers a refused track, a paid one, the race itself and the way home, so
// each step depends on the page the previous tap opened.
TEST(MenuFlow, AMultiPlayerRaceFromTheModesButtonToTheResultAndBackToTheHub) {
  ASSERT_TRUE(LevelsShipped()) << "no level files in data/levels";
  TempDir data("coaster-menu-versus");
  // The 150 coins are chosen between two fees: they cover the 150 of list item [1] exactly but not
  // the 200 of item [2], so one wallet serves both the refusal and the entry.
  const RunResult r = RunCoaster("--headless --seed 3 --script - --data-dir '" + data.path.string() + "'",
                                 "set UnlockedLevelsSP int 4\n"
                                 "set SelectedLevelSP int 4\n"
                                 "set Coins int 150\n"
                                 "load S_MainMenu\n"
                                 "wait 1\n"
                                 "tap @S_Mainmenu.ModesClick\n"
                                 "wait 0.6\n"
                                 "tap @S_ModeSelectionPageHandler.MultiPlayerClick\n"
                                 "wait 0.6\n"
                                 "print ui\n"
                                 "tap @S_ThemeSelectionPageHandler.SelectTheme(0)\n"
                                 "wait 0.6\n"
                                 "print ui\n"
                                 // Track 3 asks for 200 coins: the toast, nothing started.
                                 "tap @S_LevelSelectionItem_MP[2].PlayBtnClick\n"
                                 "wait 0.3\n"
                                 "print ui\n"
                                 "wait 1.5\n"
                                 "tap @S_LevelSelectionItem_MP[1].PlayBtnClick\n"
                                 "wait 1\n"
                                 "print ui\n"
                                 "print field S_ConnectingPage.Text_EntryCoins\n"
                                 "until scene LoadingScene 7\n"
                                 "until scene Sky_Level_2 10\n"
                                 "wait 1\n"
                                 "print ui\n"
                                 "autoplay on\n"
                                 "until state over 300\n"
                                 "print race\n"
                                 "autoplay off\n"
                                 "until active HUD/LC/MP/Panel/Btn_Home 10\n"
                                 "wait 1.5\n"
                                 "tap HUD/LC/MP/Panel/Btn_Home\n"
                                 "until scene S_MainMenu 10\n"
                                 "wait 1\n"
                                 "print ui\n"
                                 "get SelectedMode\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const auto lines = JsonLines(r);
  // Six print ui, one print field and one print race. The toast, connecting page and race checks
  // rely on this order.
  ASSERT_EQ(lines.size(), 8u) << r.out;
  EXPECT_EQ(lines[0]["page"], "ThemeSelection") << lines[0];
  EXPECT_EQ(lines[1]["page"], "MultiPlayerLvlSelection") << lines[1];
  // Read 0.3 seconds after the refused tap, while the message is still up.
  EXPECT_NE(lines[2]["toast"], nullptr) << "one coin short of the fee: " << lines[2];
  // The last entry is compared, so the pages listed before it do not matter.
  EXPECT_EQ(lines[3]["shown"].back(), "S_ConnectingPage") << "the matchmaking shows over the list: " << lines[3];
  EXPECT_EQ(lines[4]["text"], "150") << "the fee of the track just chosen";
  // The list is const, and the const operator[] of nlohmann::json does not supply a missing key.
  // The key must therefore be printed even when no page is open, with null as its value.
  EXPECT_EQ(lines[5]["page"], nullptr) << "a multi-player race opens without the hub: " << lines[5];
  const nlohmann::json& race = lines[6];
  EXPECT_EQ(race["mode"], 1);
  // The bot races an opponent and may win or lose, so both end states are accepted; the test is
  // about getting to a result and back.
  EXPECT_TRUE(race["state"] == "LC" || race["state"] == "LF") << race;
  EXPECT_NE(race["ai"], nullptr);
  EXPECT_EQ(lines[7]["page"], "Menu") << lines[7];
  EXPECT_EQ(lines[7]["shown"], nlohmann::json::array({"S_Mainmenu"})) << lines[7];
  // The race ran with mode 1, so this shows that returning to the hub put the saved mode back to
  // single-player.
  EXPECT_EQ(Value(r, "SelectedMode"), "0");
}

}  // namespace
