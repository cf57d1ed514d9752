// The soak run in short: races back to back in one process, one line each,
// then the report of memory and live counts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"

TEST(BatchFlow, RacesBackToBackThenReportsMemoryAndLiveCounts) {
  TempDir data("coaster-flow");
  // 52 races: the counts are taken at the first start of a cycle after race 50.
  const RunResult r = RunCoaster("--headless --seed 2 --batch 52 --data-dir '" + data.path.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 53u) << r.out;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const auto race = nlohmann::json::parse(lines[i], nullptr, false);
    EXPECT_EQ(race.value("race", 0), static_cast<int>(i) + 1) << lines[i];
    EXPECT_TRUE(race.value("outcome", "") == "LC" || race.value("outcome", "") == "LF") << lines[i];
  }
  const auto report = nlohmann::json::parse(lines.back(), nullptr, false);
  EXPECT_EQ(report.value("batch", 0), 52) << lines.back();
  EXPECT_EQ(report.value("failed", -1), 0) << lines.back();
  for (const char* count : {"objects", "routines", "hooks", "textures"}) {
    ASSERT_TRUE(report.contains(count)) << count;
    EXPECT_EQ(report[count]["after_50"], report[count]["end"]) << count;
  }
  EXPECT_GT(report["rss_kb"]["end"].get<long>(), 0);
}
