// Strict reading of data files: each failure names the file and the field.
#include "platform/storage/JsonFields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One text to parse and the outcome expected of it. The error is compared in full, so file name,
// path, field and wording all have to match.
struct FieldCase {
  // Becomes the suffix of the test's name, so it has to be unique in the list and made of letters,
  // digits or underscores.
  const char* label;
  const char* text;
  bool ok;
  const char* error;  // when not ok
};

class JsonFieldsRead : public ::testing::TestWithParam<FieldCase> {};

// Reads {"Levels": [{"Target": int 1..9, "Speed": number 0..50, "Name": text}]}.
TEST_P(JsonFieldsRead, NamesTheFileAndTheFieldOfEveryFailure) {
  const FieldCase& c = GetParam();
  engine::JsonFields f("levels.json");
  nlohmann::json j;
  bool ok = f.Parse(c.text, j);
  // Levels sits at the root, hence the empty path before it; 1 is the least number of entries. A
  // failed parse skips this call, so f.error keeps the parse message.
  const nlohmann::json* levels = ok ? f.Array(j, "", "Levels", 1) : nullptr;
  ok = levels != nullptr;
  for (size_t i = 0; ok && i < levels->size(); ++i) {
    const std::string where = "Levels[" + std::to_string(i) + "].";
    int target = 0;
    float speed = 0;
    std::string name;
    // The && chain stops at the first bad field and the loop condition then ends the loop, so
    // f.error holds the first failure. With Target 10 in entry 0, the prefix "Levels[0]." and the
    // range 1 to 9 give "levels.json: Levels[0].Target: must be between 1 and 9".
    ok = f.Int((*levels)[i], where, "Target", target, 1, 9) && f.Float((*levels)[i], where, "Speed", speed, 0, 50) &&
         f.String((*levels)[i], where, "Name", name);
  }
  EXPECT_EQ(ok, c.ok) << f.error;
  if (!c.ok) EXPECT_EQ(f.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonFieldsRead,
    ::testing::Values(
        FieldCase{"Good", R"({"Levels":[{"Target":3,"Speed":12.5,"Name":"Sky"}]})", true, ""},
        FieldCase{"NotJson", R"({"Levels":[)", false, "levels.json: not valid JSON"},
        FieldCase{"NoList", R"({"Levels":4})", false, "levels.json: Levels: expected a list"},
        FieldCase{"EmptyList", R"({"Levels":[]})", false, "levels.json: Levels: needs at least 1 entries"},
        FieldCase{"MissingField", R"({"Levels":[{"Speed":1,"Name":"a"}]})", false,
                  "levels.json: Levels[0].Target: is missing"},
        FieldCase{"IntOutOfRange", R"({"Levels":[{"Target":10,"Speed":1,"Name":"a"}]})", false,
                  "levels.json: Levels[0].Target: must be between 1 and 9"},
        FieldCase{"FloatNotANumber", R"({"Levels":[{"Target":1,"Speed":"fast","Name":"a"}]})", false,
                  "levels.json: Levels[0].Speed: expected a number"},
        FieldCase{"EmptyText", R"({"Levels":[{"Target":1,"Speed":1,"Name":""}]})", false,
                  "levels.json: Levels[0].Name: must not be empty"},
        FieldCase{"EntryNotAnObject", R"({"Levels":[7]})", false, "levels.json: Levels[0]: expected an object"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
