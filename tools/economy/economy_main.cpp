// coaster_economy DAYS [--races N] [--seed S] [--binary PATH]
//
// Plays DAYS simulated days of a player model through the real game, headless:
// each day is one session of `coaster --career N` (the career's choices:
// races, multi-player every third race, coaster and speed purchases, and the
// hub's rewards: gift timers, chests, the daily reward, theme chests), then a
// visit to the card pages that spends the cards the player holds (control
// levels, and speed levels while coins allow). The game's clock is a time
// server on loopback: each day starts 24 hours after the last, and every
// scene load within a day moves it on by two and a half minutes, so the gift
// timers and the daily reward run on the game's own clock.
//
// One JSON line per day: {"day", "coins", "gems", "coasters", "speed", "control"
// (levels of the ten coasters), "levels_sp" (UnlockedLevelsSP), "races",
// "chests", "daily"}, then a summary {"coaster_1_day", "five_coasters_day",
// "all_full_day"} (null where the model did not get there). With
// COASTER_ECONOMY_DEBUG set, the card pages' scripts and the game's messages
// go to standard error.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "FakeClockServer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCoasters = 10;
constexpr int kTopLevel = 4;
constexpr std::int64_t kSecondsPerScene = 150;
// The card pages' prices: a speed level costs cards of the next column and 500
// coins, a control level the cards of the current column.
constexpr int kCardColumns[5] = {3, 5, 10, 15, 20};
constexpr int kSpeedCardLevelCoins = 500;

struct Options {
  int days = 30;
  int races = 10;
  unsigned seed = 1;
  std::string binary = COASTER_BINARY;
};

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Runs the game with `args` and the script on standard input; its standard output.
std::string RunGame(const Options& o, const std::string& dataDir, const std::string& server, const std::string& args,
                    const std::string& script = "") {
  const fs::path in = fs::path(dataDir) / "economy_in.txt";
  { std::FILE* f = std::fopen(in.c_str(), "w"); if (f) { std::fputs(script.c_str(), f); std::fclose(f); } }
  const std::string cmd = Quote(o.binary) + " --headless --data-dir " + Quote(dataDir) + " --set time_server=" + server +
                          " --set time_timeout=1 " + args + " <" + Quote(in.string()) + (std::getenv("COASTER_ECONOMY_DEBUG") ? " 2>&1" : " 2>/dev/null");
  std::string out;
  if (std::FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

struct Profile {
  int coins = 0, gems = 0, levelsSP = 0, selected = 0;
  std::array<int, kCoasters> owned{}, speed{}, control{}, speedCards{}, controlCards{};
  int Owned() const {
    int n = 0;
    for (int s : owned) n += s == 1;
    return n;
  }
  bool AllFull() const {
    for (int i = 0; i < kCoasters; ++i) {
      if (owned[i] != 1 || speed[i] < kTopLevel || control[i] < kTopLevel) return false;
    }
    return true;
  }
};

Profile ReadProfile(const Options& o, const std::string& dir, const std::string& server) {
  std::string script = "get Coins\nget Gems\nget UnlockedLevelsSP\nget SelectedUpgrade\n";
  for (int i = 0; i < kCoasters; ++i) {
    const std::string n = std::to_string(i);
    script += "get Upgrade_Status_" + n + "\nget Upgrade_Speed_Level" + n + "\nget Upgrade_Control_Level" + n +
              "\nget Upgrade_Speed_Cards_" + n + "\nget Upgrade_Control_Cards_" + n + "\n";
  }
  script += "quit\n";
  std::map<std::string, int> v;
  std::istringstream lines(RunGame(o, dir, server, "--script -", script));
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string value = line.substr(eq + 1);
    v[line.substr(0, eq)] = value == "<missing>" ? 0 : std::atoi(value.c_str());
  }
  Profile p;
  p.coins = v["Coins"];
  p.gems = v["Gems"];
  p.levelsSP = v.count("UnlockedLevelsSP") ? v["UnlockedLevelsSP"] : 1;
  p.selected = v["SelectedUpgrade"];
  for (int i = 0; i < kCoasters; ++i) {
    const std::string n = std::to_string(i);
    p.owned[i] = i == 0 ? 1 : v["Upgrade_Status_" + n];
    p.speed[i] = v["Upgrade_Speed_Level" + n];
    p.control[i] = v["Upgrade_Control_Level" + n];
    p.speedCards[i] = v["Upgrade_Speed_Cards_" + n];
    p.controlCards[i] = v["Upgrade_Control_Cards_" + n];
  }
  return p;
}

// The taps of one visit to the card pages: every level the held cards (and,
// for speed, the coins) pay for, coaster by coaster; then the best coaster
// owned is selected for the next day's races. Empty when nothing is due.
std::string CardPagesScript(Profile p) {
  std::string s;
  int coins = p.coins;
  int best = 0;
  // The player's pick of coaster (the coaster list scrolls; the pick is the saved choice).
  auto select = [](int i) {
    return "set SelectedUpgrade int " + std::to_string(i) + "\nload S_MainMenu\nwait 2\n";
  };

  for (int i = 0; i < kCoasters; ++i) {
    if (p.owned[i] != 1) continue;
    best = i;
    int control = 0, speed = 0;
    for (int c = p.control[i], h = p.controlCards[i]; c < kTopLevel && h >= kCardColumns[c]; h -= kCardColumns[c], ++c) {
      ++control;
    }
    for (int l = p.speed[i], h = p.speedCards[i]; l < kTopLevel && h >= kCardColumns[l + 1] && coins >= kSpeedCardLevelCoins;
         h -= kCardColumns[l + 1], ++l) {
      ++speed;
      coins -= kSpeedCardLevelCoins;
    }
    if (control + speed == 0) continue;
    const std::string n = std::to_string(i);
    s += select(i);
    s += "tap @S_Mainmenu.PlayBtnClick\nwait 1\ntap @S_UpgradePage.UpgradeInfoClick\nwait 1\n";
    s += "tap @S_UpgradeSelectedPageHandler.ControlOptionClick\nwait 1\n";
    for (int k = 0; k < control; ++k) s += "tap @S_ControlUpgradePageHandler.UpgradeBtnClick\nwait 0.5\n";
    s += "tap @S_ControlUpgradePageHandler.CloseBtnClick\nwait 1\n";
    if (speed > 0) {
      s += "tap @S_UpgradeSelectedPageHandler.SpeedOptionClick\nwait 1\n";
      for (int k = 0; k < speed; ++k) s += "tap @S_SpeedUpgradePageHandler.UpgradeBtnClick\nwait 0.5\n";
      s += "tap @S_SpeedUpgradePageHandler.CloseBtnClick\nwait 1\n";
    }
  }
  if (s.empty()) return s;
  s += select(best);
  return "set SelectedMode int 0\n" + s + "quit\n";
}

bool ParseArgs(int argc, char** argv, Options& o) {
  if (argc < 2) return false;
  o.days = std::atoi(argv[1]);
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--races") o.races = std::atoi(argv[i + 1]);
    else if (a == "--seed") o.seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    else if (a == "--binary") o.binary = argv[i + 1];
    else return false;
  }
  return o.days > 0 && o.races > 0;
}

nlohmann::json Levels(const std::array<int, kCoasters>& a) { return nlohmann::json(std::vector<int>(a.begin(), a.end())); }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::cerr << "usage: coaster_economy DAYS [--races N] [--seed S] [--binary PATH]\n";
    return 2;
  }
  FakeClockServer clock(kSecondsPerScene);
  if (clock.address().empty()) {
    std::cerr << "coaster_economy: no loopback socket for the model's clock\n";
    return 1;
  }
  const fs::path dir = fs::temp_directory_path() / ("coaster-economy-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The first day starts at 08:00 UTC of a fixed date, so every run reads alike.
  const std::int64_t firstDay = 1'798'185'600;  // 2026-12-25 08:00 UTC
  nlohmann::json summary = {{"coaster_1_day", nullptr}, {"five_coasters_day", nullptr}, {"all_full_day", nullptr}};
  for (int day = 1; day <= o.days; ++day) {
    clock.StartDayAt(firstDay + (day - 1) * 86'400LL);
    const std::string out = RunGame(o, dir.string(), clock.address(),
                                    "--seed " + std::to_string(o.seed + day) + " --career " + std::to_string(o.races));
    int races = 0, chests = 0, daily = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      const auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_object()) continue;
      if (j.contains("race")) ++races;
      const std::string action = j.value("action", "");
      chests += action == "gift_opened" || action == "theme_chest";
      daily += action == "daily_reward";
    }
    const std::string cards = CardPagesScript(ReadProfile(o, dir.string(), clock.address()));
    if (!cards.empty()) {
      const std::string said = RunGame(o, dir.string(), clock.address(), "--script -", cards);
      if (std::getenv("COASTER_ECONOMY_DEBUG")) std::cerr << cards << said;
    }
    const Profile p = ReadProfile(o, dir.string(), clock.address());
    nlohmann::ordered_json line;
    line["day"] = day;
    line["coins"] = p.coins;
    line["gems"] = p.gems;
    line["coasters"] = p.Owned();
    line["speed"] = Levels(p.speed);
    line["control"] = Levels(p.control);
    line["levels_sp"] = p.levelsSP;
    line["races"] = races;
    line["chests"] = chests;
    line["daily"] = daily;
    std::cout << line.dump() << std::endl;
    if (summary["coaster_1_day"].is_null() && p.owned[1] == 1) summary["coaster_1_day"] = day;
    if (summary["five_coasters_day"].is_null() && p.Owned() >= 5) summary["five_coasters_day"] = day;
    if (summary["all_full_day"].is_null() && p.AllFull()) {
      summary["all_full_day"] = day;
      break;
    }
  }
  std::cout << summary.dump() << std::endl;
  fs::remove_all(dir);
  return 0;
}
