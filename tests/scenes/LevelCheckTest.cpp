// The level validator over every shipped level file, and over broken copies
// of one that it must refuse with a message naming the file and the problem.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/DataPath.h"
#include "race/LevelInfo.h"
#include "scenes/LevelCheck.h"
#include "scenes/LevelFile.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Looks only at the top of the levels folder, not into subfolders, and keeps files ending in
// .json. The order is whatever the file system gives, so callers must not rely on it.
std::vector<fs::path> ShippedLevels() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(engine::DataPath("levels"))) {
    if (e.path().extension() == ".json") files.push_back(e.path());
  }
  return files;
}

TEST(LevelCheck, EveryShippedLevelPasses) {
  const std::vector<fs::path> files = ShippedLevels();
  // Without this check an empty folder would pass, as the loop below would have nothing to refuse.
  ASSERT_FALSE(files.empty());
  for (const fs::path& f : files) {
    std::string error;
    EXPECT_TRUE(scenes::CheckLevelFile(f.string(), LevelInfo::Get(), error)) << error;
  }
}

// Every race scene of the catalogue, and the tutorial, has its level file.
TEST(LevelCheck, EveryRaceSceneHasALevelFile) {
  std::vector<std::string> scenes{"Interaction"};
  for (const auto& level : LevelInfo::Get().SPLevels) scenes.push_back(level.SceneName);
  for (const auto& theme : LevelInfo::Get().m_Themes) {
    for (size_t i = 0; i < theme.LevelsInTheme.size(); ++i) {
      // Level files count from 1 while the index counts from 0: a theme named Sky with three
      // levels needs Sky_Level_1 to Sky_Level_3.
      scenes.push_back(theme.ThemeName + "_Level_" + std::to_string(i + 1));
    }
  }
  for (const std::string& s : scenes) EXPECT_TRUE(fs::exists(engine::DataPath("levels/" + s + ".json"))) << s;
}

// Length of the unbroken level's track, which lets a case place a trigger relative to the track's
// end. Gives 0 when the file does not load.
float ShippedTrackLength() {
  scenes::LevelFile level;
  std::string error;
  if (!scenes::LevelFile::Load(engine::DataPath("levels/Sky_Level_1.json"), level, error)) return 0;
  return scenes::BuildTrackPath(level).length();
}

// Returns the first match by reference, so a case's edits land in the level itself. A trigger
// lacking the key reads as an empty string and is passed over. Finding none throws, so a case
// whose target has gone from the shipped level fails instead of testing an unchanged copy.
json& TriggerOf(json& level, const std::string& key, const std::string& value) {
  for (auto& t : level["triggers"]) {
    if (t.value(key, "") == value) return t;
  }
  throw std::runtime_error("no trigger with " + key + " " + value);
}

// Builds a new list in the old order and replaces the whole array, so references obtained from
// TriggerOf before this call must not be used after it.
void DropKind(json& level, const std::string& kind) {
  json kept = json::array();
  for (const auto& t : level["triggers"]) {
    if (t["kind"] != kind) kept.push_back(t);
  }
  level["triggers"] = kept;
}

// One way to spoil the shipped level. The label becomes part of both the test name and the
// temporary folder, so it must be unique and use only letters, digits or underscores. PrintTo
// makes a failure show the label rather than raw bytes.
struct Broken {
  const char* label;
  friend void PrintTo(const Broken& c, std::ostream* os) { *os << c.label; }
  std::function<void(json&)> breakIt;
  const char* expected;  // part of the message after "Sky_Level_1.json: "
};

class BrokenLevel : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLevel, IsRefusedWithTheFileAndTheProblem) {
  json level = json::parse(std::ifstream(engine::DataPath("levels/Sky_Level_1.json")));
  GetParam().breakIt(level);
  // Label and process id keep cases and parallel runs apart. They go into the folder name because
  // the file must keep its own name, which the error message has to start with.
  const fs::path dir = fs::temp_directory_path() / ("coaster_levelcheck_" + std::string(GetParam().label) + "-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "Sky_Level_1.json";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // validator opens the file.
  std::ofstream(file) << level.dump();
  std::string error;
  EXPECT_FALSE(scenes::CheckLevelFile(file.string(), LevelInfo::Get(), error));
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(error.rfind("Sky_Level_1.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  fs::remove_all(dir);
}

// The label ends the test's name, as in
// Validator/BrokenLevel.IsRefusedWithTheFileAndTheProblem/NoFinish. The expected text is only a
// fragment of the message, and it ties the refusal to the intended problem rather than to some
// other one the edit caused.
INSTANTIATE_TEST_SUITE_P(
    Validator, BrokenLevel,
    ::testing::Values(
        Broken{"FinishEntryAfterFinish",
               [](json& l) { TriggerOf(l, "tag", "Finish_Entry")["distance"] = TriggerOf(l, "tag", "Finish")["distance"].get<float>() + 5; },
               "does not come before the finish"},
        Broken{"FinishAtTheEnd",
               [](json& l) { TriggerOf(l, "tag", "Finish")["distance"] = ShippedTrackLength() - 4; },
               "units of track before its end"},
        Broken{"TriggerPastTheEnd", [](json& l) { TriggerOf(l, "kind", "Coin")["distance"] = 5000; },
               "lies off the track"},
        Broken{"NoFinish", [](json& l) { DropKind(l, "Finish"); }, "no finish"},
        Broken{"NoAIFinishEntry", [](json& l) {
                 // The trigger keeps its place and the Finish_Entry tag but changes kind, so the
                 // tag alone must not satisfy the validator.
                 json& entry = TriggerOf(l, "kind", "FinishEntry");
                 entry["kind"] = "Volume";
                 entry["tag"] = "Finish_Entry";
               },
               "no FinishEntry trigger for the AI"},
        Broken{"ObstacleNeedsADeepLean", [](json& l) {
                 // A tall block beside the rails: only the car's top swings clear of it.
                 json& o = TriggerOf(l, "kind", "Obstacle");
                 // Centred 0.8 to the side and 1.0 wide, the block's inner edge is 0.3 from the
                 // track's middle.
                 o["lateral"] = 0.8f;
                 o["height"] = 0.4f;
                 o["size"] = {1.0f, 1.6f, 0.8f};
               },
               "needs a lean of"},
        Broken{"ObstacleNoLeanPasses", [](json& l) {
                 json& o = TriggerOf(l, "kind", "Obstacle");
                 o["lateral"] = 0.0f;
                 // Centred and 3 wide, it reaches 1.5 to both sides. The shipped height is copied
                 // out before the list is replaced.
                 o["size"] = {3.0f, o["size"][1].get<float>(), 0.8f};
               },
               "no lean of the head car passes"},
        Broken{"TreeOverTheTrack", [](json& l) {
                 // A tree moved in beside the rails stands in the chase camera's way.
                 for (json& s : l["scenery"]) {
                   if (s.value("kind", "") == "Decoration") {
                     // One decoration is enough, so the loop stops at the first and leaves the
                     // others where they were.
                     s["lateral"] = 2.5f;
                     break;
                   }
                 }
               },
               "reaches into the camera's clearance"},
        Broken{"TooFewExtraCars", [](json& l) { DropKind(l, "Coaster"); }, "needs 4 cars and 2 spare"},
        Broken{"UnknownKind", [](json& l) { l["triggers"][0]["kind"] = "Trampoline"; }, "unknown kind \"Trampoline\""},
        Broken{"WrongScene", [](json& l) { l["scene"] = "Sky_Level_2"; }, "holds scene \"Sky_Level_2\""},
        Broken{"NotAList", [](json& l) { l["triggers"] = 3; }, "triggers: expected a list"},
        Broken{"TrackCrossesItself", [](json& l) {
                 // Appends a copy of a point from the first container to the second, which leads
                 // the track back to a place it has already passed.
                 json& points = l["track"]["containers"][1];
                 points.push_back(l["track"]["containers"][0][2]);
               },
               "comes back within"},
        // Points far away used to hang the sampling loops (a float distance
        // stops growing above 2^24) or ask for billions of spline vertices.
        Broken{"PointAMillionAway", [](json& l) { l["track"]["containers"][1][1] = {1e6, 0, 0}; },
               "coordinates must be between -10000 and 10000"},
        Broken{"PointThreeBillionAway", [](json& l) { l["track"]["containers"][1][1] = {0, 3e9, 0}; },
               "coordinates must be between -10000 and 10000"},
        Broken{"IdenticalPoints", [](json& l) {
                 // The copy goes in right behind the original, giving two neighbouring points with
                 // no distance between them.
                 json& points = l["track"]["containers"][0];
                 points.insert(points.begin() + 1, points[0]);
               },
               "lies on the point before it"},
        Broken{"TwoPointTrack", [](json& l) {
                 // Two points 60 apart make a straight track, hence the 60.0 in the message.
                 l["track"]["containers"] = json::array({json::array({{0, 0, 0}, {0, 0, 60}})});
               },
               "the track is only 60.0 units long"},
        Broken{"PickupPastTheEnd", [](json& l) { TriggerOf(l, "kind", "Coaster")["distance"] = 19000; },
               "lies off the track"},
        Broken{"DistanceAsText", [](json& l) { TriggerOf(l, "kind", "Coin")["distance"] = "12"; },
               "distance: expected a number"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LevelCheck, NotJsonIsRefusedWithTheFileName) {
  const fs::path file = fs::temp_directory_path() / ("coaster_levelcheck_notjson-" + std::to_string(::getpid())) / "Sky_Level_1.json";
  fs::create_directories(file.parent_path());
  // The text stops after the colon, so parsing fails before any level rule can apply. The message
  // is compared whole here, so it may carry no parser details.
  std::ofstream(file) << "{ \"scene\": ";
  std::string error;
  EXPECT_FALSE(scenes::CheckLevelFile(file.string(), LevelInfo::Get(), error));
  EXPECT_EQ(error, "Sky_Level_1.json: not valid JSON");
  fs::remove_all(file.parent_path());
}

}  // namespace
