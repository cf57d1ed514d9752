// Reading a level file's triggers and scenery: defaults by kind, and broken
// entries refused with the file and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenes/LevelFile.h"

namespace fs = std::filesystem;

namespace {

// Writes small level files to a temporary folder, loads them with LevelFile::Load, and checks
// either the values read or the exact error text. This head leaves the JSON object open after a
// comma; a test's body supplies the next member and Written adds the closing brace. Track cases
// cannot use it, since it already holds a valid track, so they pass a head of their own.
const char* const kHead =
    R"({"scene": "Test_Level", "theme": "Sky", "track": {"containers": [[[0, 0, 0], [0, 0, 50], [0, 0, 100]]]}, )";

// Keeps the file on disk for as long as the object lives. Every instance in a process uses the
// same path, so two alive at once would overwrite each other, and the first destroyed would delete
// the other's folder.
struct Written {
  fs::path path;
  // `body` follows the head: the scene, the theme and a straight track.
  explicit Written(const std::string& body) : Written(kHead, body) {}
  Written(const std::string& head, const std::string& body) {
    // The process id keeps test processes running side by side apart. The file name is fixed
    // because the expected errors begin with it.
    path = fs::temp_directory_path() / ("coaster_levelfile_test-" + std::to_string(::getpid())) / "Test_Level.json";
    fs::create_directories(path.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << head << body << "}";
  }
  ~Written() { fs::remove_all(path.parent_path()); }
};

TEST(LevelFile, TriggerTagsAndNamesDefaultByKind) {
  // Covers an entry with neither tag nor name, one with only a name and one with both. Help_Drag
  // falls back to the tag Untagged.
  Written file(R"("triggers": [
      {"kind": "Coin", "distance": 10},
      {"kind": "FinishEntry", "distance": 80},
      {"kind": "Help_Drag", "distance": 2, "stage": 1},
      {"kind": "Obstacle", "distance": 20, "name": "Block", "lateral": 0.8, "height": 0.4, "size": [1, 1.6, 0.9]},
      {"kind": "Volume", "tag": "EnablGame", "name": "Unlock", "distance": 30}])");
  scenes::LevelFile level;
  std::string error;
  ASSERT_TRUE(scenes::LevelFile::Load(file.path.string(), level, error)) << error;
  struct Expect {
    const char* tag;
    const char* name;
    bool typed;
  };
  // Rows follow the order of the entries above. The second shows that a default tag need not equal
  // the kind: FinishEntry gets Finish_Entry, while its name stays FinishEntry.
  const Expect expected[] = {{"Coin", "Coin", true},
                             {"Finish_Entry", "FinishEntry", true},
                             {"Untagged", "Help_Drag", false},
                             {"Obstacle", "Block", true},
                             {"EnablGame", "Unlock", false}};
  ASSERT_EQ(level.triggers.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(level.triggers[i].tag, expected[i].tag) << i;
    EXPECT_EQ(level.triggers[i].name, expected[i].name) << i;
    EXPECT_EQ(level.triggers[i].HasTriggerType(), expected[i].typed) << i;
  }
  EXPECT_EQ(level.triggers[2].stage, 1);
  // The FinishEntry entry gives no rotation, so the 10 is filled in on loading.
  EXPECT_FLOAT_EQ(level.triggers[1]._fRotation, 10);
  EXPECT_EQ(level.triggers[3].size, engine::Vec3(1, 1.6f, 0.9f));
}

TEST(LevelFile, FallingSpansComeFromTheCameraVolumes) {
  // The second volume has no marker and must still load; hasMarker tells the two apart.
  Written file(R"("triggers": [
      {"kind": "Camera1", "distance": 40, "marker": [9, 4, 12], "fall": [[16, 22], [22, 28]]},
      {"kind": "Camera1", "distance": 70, "fall": [[50, 56]]}])");
  scenes::LevelFile level;
  std::string error;
  ASSERT_TRUE(scenes::LevelFile::Load(file.path.string(), level, error)) << error;
  EXPECT_TRUE(level.triggers[0].hasMarker);
  EXPECT_FALSE(level.triggers[1].hasMarker);
  const auto spans = level.FallingSpans();
  ASSERT_EQ(spans.size(), 3u);
  // The first volume contributes two spans, so index 2 is the second volume's only one.
  EXPECT_FLOAT_EQ(spans[2].from, 50);
  EXPECT_FLOAT_EQ(spans[2].to, 56);
}

// Shared by both suites below, with different meanings of body: a whole "triggers" or "scenery"
// member for BadLevelFile, only the value of "containers" for BadTrack.
struct BadCase {
  const char* label;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }
  const char* body;
  const char* expected;
};

class BadLevelFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLevelFile, IsRefusedWithTheFileAndField) {
  Written file(GetParam().body);
  scenes::LevelFile level;
  // A mark that has to survive: a refused file must leave the caller's level as it was.
  level.scene = "untouched";
  std::string error;
  EXPECT_FALSE(scenes::LevelFile::Load(file.path.string(), level, error));
  // The whole message is compared, so a changed limit, list of names or wording in the loader has
  // to be changed here too.
  EXPECT_EQ(error, GetParam().expected);
  EXPECT_EQ(level.scene, "untouched");
}

// Each body holds a single entry, hence index 0 throughout. MarkerOnObstacle gives two numbers
// where the valid marker above has three, yet the error to report is the kind.
INSTANTIATE_TEST_SUITE_P(
    Content, BadLevelFile,
    ::testing::Values(
        BadCase{"NoDistance", R"("triggers": [{"kind": "Coin"}])", "Test_Level.json: triggers[0].distance: is missing"},
        BadCase{"NegativeDistance", R"("triggers": [{"kind": "Coin", "distance": -1}])",
                "Test_Level.json: triggers[0].distance: must be between 0 and 20000"},
        BadCase{"UnknownTag", R"("triggers": [{"kind": "Coin", "distance": 5, "tag": "Player"}])",
                "Test_Level.json: triggers[0].tag: must be one of Untagged, Obstacle, Coin, Finish, Finish_Entry, "
                "StopIntro, EnablGame"},
        BadCase{"FlatSize", R"("triggers": [{"kind": "Coin", "distance": 5, "size": [1, 0, 1]}])",
                "Test_Level.json: triggers[0].size: edges are above 0 and at most 400"},
        BadCase{"FallOnACoin", R"("triggers": [{"kind": "Coin", "distance": 5, "fall": [[1, 2]]}])",
                "Test_Level.json: triggers[0].fall: only a Camera1 volume drops track"},
        BadCase{"BackwardSpan", R"("triggers": [{"kind": "Camera1", "distance": 5, "fall": [[9, 3]]}])",
                "Test_Level.json: triggers[0].fall[0]: needs 0 <= from < to, at most 100 units long"},
        BadCase{"MarkerOnObstacle", R"("triggers": [{"kind": "Obstacle", "distance": 5, "marker": [1, 2]}])",
                "Test_Level.json: triggers[0].marker: only a Camera1 volume has a side-view marker"},
        BadCase{"StageThree", R"("triggers": [{"kind": "Coin", "distance": 5, "stage": 3}])",
                "Test_Level.json: triggers[0].stage: must be between 0 and 2"},
        BadCase{"UnknownScenery", R"("scenery": [{"kind": "Volcano", "distance": 5}])",
                "Test_Level.json: scenery[0].kind: must be one of KnockOver, Glass, Decoration, ChestDisplay"},
        BadCase{"ChestTypeFive", R"("scenery": [{"kind": "ChestDisplay", "distance": 5, "chestType": 5}])",
                "Test_Level.json: scenery[0].chestType: must be between 0 and 3"},
        BadCase{"TriggerNotAnObject", R"("triggers": [7])", "Test_Level.json: triggers[0]: expected an object"}),
    [](const auto& info) { return std::string(info.param.label); });

// Tracks whose spline could not be built in bounded time and memory.
std::string ManyPoints(int n) {
  std::string out;
  // The comma goes before each point but the first, so n = 2 gives "[0, 0, 0], [0, 0, 1]". Points
  // one unit apart keep 2001 of them within the coordinate, spacing and length limits, leaving the
  // count as the only fault.
  for (int i = 0; i < n; ++i) out += (i ? ", [0, 0, " : "[0, 0, ") + std::to_string(i) + "]";
  return out;
}

class BadTrack : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadTrack, IsRefusedBeforeTheSplineIsBuilt) {
  // The brace added here closes "track"; Written adds the one that closes the whole object, so the
  // body part is empty.
  Written file(std::string(R"({"scene": "Test_Level", "theme": "Sky", "track": {"containers": )") + GetParam().body + "}",
               "");
  scenes::LevelFile level;
  std::string error;
  EXPECT_FALSE(scenes::LevelFile::Load(file.path.string(), level, error));
  EXPECT_EQ(error, GetParam().expected);
}

// One point over the limit of 2000. It is a named string because BadCase keeps only the pointer
// from c_str(), which has to stay valid until the test runs.
const std::string kManyPoints = "[[" + ManyPoints(2001) + "]]";

// TooLong stays within the coordinate limit at every point but runs 19998 + 9999 = 29997 units.
// SamePointTwice repeats a point across two containers, so spacing is checked over the join, while
// the reported index restarts in each container. 1e39 is beyond the largest float, about 3.4e38,
// and has to be refused like any other coordinate out of range.
INSTANTIATE_TEST_SUITE_P(
    Track, BadTrack,
    ::testing::Values(
        BadCase{"AMillionAway", "[[[0, 0, 0], [1000000, 0, 0]]]",
                "Test_Level.json: track.containers[0][1]: coordinates must be between -10000 and 10000"},
        BadCase{"ThreeBillionAway", "[[[0, 0, 0]], [[0, 3e9, 0]]]",
                "Test_Level.json: track.containers[1][0]: coordinates must be between -10000 and 10000"},
        BadCase{"BeyondAFloat", "[[[0, 0, 0], [0, 0, 1e39]]]",
                "Test_Level.json: track.containers[0][1]: coordinates must be between -10000 and 10000"},
        BadCase{"SamePointTwice", "[[[0, 0, 0], [0, 0, 50]], [[0, 0, 50], [0, 0, 100]]]",
                "Test_Level.json: track.containers[1][0]: lies on the point before it (points must be at least 0.1 "
                "units apart)"},
        BadCase{"OnePoint", "[[[0, 0, 0]]]", "Test_Level.json: track.containers: needs at least 2 track points"},
        BadCase{"TooLong", "[[[0, 0, -9999], [0, 0, 9999], [0, 9999, 9999]]]",
                "Test_Level.json: track.containers: the points run 29997 units, more than 20000"},
        BadCase{"TooManyPoints", kManyPoints.c_str(),
                "Test_Level.json: track.containers[0]: holds more than 2000 points"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
