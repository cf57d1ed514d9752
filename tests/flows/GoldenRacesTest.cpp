// Replays every fixed-seed race of tests/flows/golden_races.txt and compares its summary with the
// table. A difference means play changed: rewrite the table with scripts/golden-races only when
// that was the change's intent.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FlowSupport.h"

namespace {

struct GoldenRace {
  std::string args;     // the command line of the race, without seed and data folder
  std::string summary;  // the expected summary line, without wall_ms
};

void PrintTo(const GoldenRace& race, std::ostream* os) { *os << race.args; }

std::vector<GoldenRace> LoadTable() {
  std::vector<GoldenRace> races;
  std::ifstream in(std::string(COASTER_SOURCE_DIR) + "/tests/flows/golden_races.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    races.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return races;
}

class GoldenRaces : public ::testing::TestWithParam<GoldenRace> {};

TEST_P(GoldenRaces, SummaryMatchesTheTable) {
  const GoldenRace& race = GetParam();
  TempDir data("coaster-golden");
  const RunResult r = RunCoaster("--headless --seed 7 " + race.args + " --data-dir '" + data.path.string() + "'");
  ASSERT_EQ(r.status, 0) << race.args << "\n" << r.err;
  nlohmann::json got;
  for (const auto& l : r.Lines()) {
    if (!l.empty() && l.front() == '{') got = nlohmann::json::parse(l, nullptr, false);
  }
  ASSERT_TRUE(got.is_object()) << race.args << ": no summary line in\n" << r.out;
  got.erase("wall_ms");
  EXPECT_EQ(got, nlohmann::json::parse(race.summary)) << race.args;
}

std::string CaseName(const ::testing::TestParamInfo<GoldenRace>& info) {
  std::string name;
  for (char c : info.param.args) {
    if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
    else if (!name.empty() && name.back() != '_') name.push_back('_');
  }
  return name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Table, GoldenRaces, ::testing::ValuesIn(LoadTable()), CaseName);

TEST(GoldenRacesTable, HoldsEverySinglePlayerLevelAndMultiPlayerTrack) {
  // A table that failed to load would pass by replaying nothing.
  std::vector<std::string> wanted;
  for (int l = 0; l < 10; ++l) wanted.push_back("--autoplay --level " + std::to_string(l));
  for (const char* theme : {"Sky", "Choco", "Blue", "Mountain", "Candy"}) {
    for (int t = 0; t < 3; ++t) wanted.push_back(std::string("--autoplay --mp ") + theme + " " + std::to_string(t));
  }
  const auto races = LoadTable();
  for (const auto& w : wanted) {
    bool found = false;
    for (const auto& r : races) found = found || r.args == w;
    EXPECT_TRUE(found) << w << " is missing from golden_races.txt";
  }
}
