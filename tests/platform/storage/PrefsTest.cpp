/*
 * Checks the settings store through its static interface: values of three kinds are written, read
 * back, committed, and read again after a close and reopen. Prefs is one store shared by the whole
 * process, so tests that open it declare a guard that closes it on exit. WriteEveryKind and
 * ExpectEveryKind work as a pair over the same value tables, in memory and through a file. The
 * last test leaves the store alone and checks how the data folder is chosen, which means changing
 * and then restoring environment variables.
 */
#include "platform/storage/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/storage/PrefsTestSupport.h"

using namespace engine;
using prefs_test::TempDir;

namespace {

// A failed ASSERT returns from the test at once. Closing in a destructor keeps that early exit
// from leaving the store open for the next test.
struct ClosePrefs {
  ~ClosePrefs() { Prefs::Close(); }
};

// Bitwise equality, so that NaN and -0.0 round trips are checked exactly.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const std::vector<int> kInts = {0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
// Holds values that a detour through text or a plain == would get wrong: -0.0 equals 0.0, NaN
// differs from itself, and 0.1f has no exact binary form.
const std::vector<float> kFloats = {0.0f, -0.0f, 0.1f, -3.75f, 1e-40f /* subnormal */,
                                    std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::quiet_NaN()};
// The literal is split before "e" because e is a hex digit and would be read as part of \x9F. The
// length 10 is given for "nul\0inside" (3 + 1 + 6) since the constructor without it would stop at
// the zero byte.
const std::vector<std::string> kStrings = {"", "plain", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xA2",
                                           std::string("nul\0inside", 10), "'; DROP TABLE prefs; --",
                                           std::string(100000, 'x')};

// Keys are built from the table index, so ExpectEveryKind finds the same entries without a list of
// its own.
void WriteEveryKind() {
  for (size_t i = 0; i < kInts.size(); ++i) Prefs::SetInt("int" + std::to_string(i), kInts[i]);
  for (size_t i = 0; i < kFloats.size(); ++i) Prefs::SetFloat("float" + std::to_string(i), kFloats[i]);
  for (size_t i = 0; i < kStrings.size(); ++i) Prefs::SetString("string" + std::to_string(i), kStrings[i]);
  // A key is outside input too: quotes and bytes SQL would choke on.
  Prefs::SetInt("key with 'quotes' and \"more\"", 7);
}

// The defaults 99, 99.0f and "default" are in none of the tables, so a lost value cannot pass as a
// stored one. This matters most for 0 and the empty string, which look like ordinary defaults.
void ExpectEveryKind() {
  for (size_t i = 0; i < kInts.size(); ++i) {
    std::string key = "int" + std::to_string(i);
    EXPECT_EQ(Prefs::GetInt(key, 99), kInts[i]) << key;
    EXPECT_EQ(Prefs::KindOf(key), "int");
  }
  for (size_t i = 0; i < kFloats.size(); ++i) {
    std::string key = "float" + std::to_string(i);
    EXPECT_TRUE(SameFloat(Prefs::GetFloat(key, 99.0f), kFloats[i])) << key << " read " << Prefs::GetFloat(key);
    EXPECT_EQ(Prefs::KindOf(key), "float");
  }
  for (size_t i = 0; i < kStrings.size(); ++i) {
    std::string key = "string" + std::to_string(i);
    EXPECT_EQ(Prefs::GetString(key, "default"), kStrings[i]) << key;
    EXPECT_EQ(Prefs::KindOf(key), "string");
  }
  EXPECT_EQ(Prefs::GetInt("key with 'quotes' and \"more\""), 7);
}

}  // namespace

TEST(Prefs, EveryKindRoundTripsInMemory) {
  ClosePrefs guard;
  Prefs::OpenInMemory();
  EXPECT_TRUE(Prefs::isOpen());
  EXPECT_EQ(Prefs::path(), "");
  WriteEveryKind();
  ExpectEveryKind();
  Prefs::Commit();
  // Checked again because Commit must not disturb the values when there is no file to write them
  // to.
  ExpectEveryKind();
}

TEST(Prefs, EveryKindRoundTripsThroughTheFile) {
  ClosePrefs guard;
  TempDir dir;
  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok) << Prefs::lastError();
  EXPECT_EQ(Prefs::path(), dir / "settings.db");
  WriteEveryKind();
  ExpectEveryKind();  // visible at once, before any commit
  Prefs::Close();
  EXPECT_FALSE(Prefs::isOpen());
  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok) << Prefs::lastError();
  // This pass can succeed only if Close wrote the changes out, since the test calls no Commit
  // itself.
  ExpectEveryKind();
}

// A read never converts between kinds: the int 5 read as a float gives the default, and so does
// the string "12" read as an int.
TEST(Prefs, MissingKeyOrOtherKindReadsAsTheDefault) {
  ClosePrefs guard;
  Prefs::OpenInMemory();
  Prefs::SetInt("anInt", 5);
  Prefs::SetFloat("aFloat", 2.5f);
  Prefs::SetString("aString", "12");

  struct Case {
    const char* key;
    std::optional<int> asInt;  // nullopt: the default is expected
    std::optional<float> asFloat;
    std::optional<std::string> asString;
  };
  const Case cases[] = {
      {"anInt", 5, std::nullopt, std::nullopt},
      {"aFloat", std::nullopt, 2.5f, std::nullopt},
      // A number held as a string is still a string.
      {"aString", std::nullopt, std::nullopt, "12"},
      {"missing", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Two different defaults, -7 and 0, show that the caller's default is returned and that
    // leaving it out means 0.
    EXPECT_EQ(Prefs::GetInt(c.key, -7), c.asInt.value_or(-7));
    EXPECT_EQ(Prefs::GetInt(c.key), c.asInt.value_or(0));
    EXPECT_EQ(Prefs::GetFloat(c.key, -7.5f), c.asFloat.value_or(-7.5f));
    EXPECT_EQ(Prefs::GetString(c.key, "dflt"), c.asString.value_or("dflt"));
    // HasKey ignores the kind, so it is true even for keys whose reads above fell back to a
    // default.
    EXPECT_EQ(Prefs::HasKey(c.key), std::string(c.key) != "missing");
  }
  EXPECT_EQ(Prefs::KindOf("missing"), "");
}

TEST(Prefs, ChangesSurviveCloseAndOpen) {
  ClosePrefs guard;
  TempDir dir;
  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
  Prefs::SetInt("coins", 120);
  Prefs::SetInt("level", 3);
  Prefs::SetString("doomed", "x");
  Prefs::Commit();
  Prefs::SetFloat("coins", 1.5f);  // another kind replaces the old value
  Prefs::DeleteKey("doomed");
  // Deleting a key that does not exist must neither fail nor spoil the other changes in the same
  // commit.
  Prefs::DeleteKey("never-there");
  Prefs::Close();

  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
  EXPECT_EQ(Prefs::KindOf("coins"), "float");
  EXPECT_EQ(Prefs::GetFloat("coins"), 1.5f);
  EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
  EXPECT_EQ(Prefs::GetInt("level"), 3);
  EXPECT_FALSE(Prefs::HasKey("doomed"));
  EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"coins", "level"}));

  // The commit made by Close must apply this before the write of "fresh". In the other order the
  // new key would be wiped as well, and without the delete "coins" and "level" would come back.
  Prefs::DeleteAll();
  Prefs::SetInt("fresh", 1);  // written after the delete of everything, in the same commit
  Prefs::Close();
  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
  EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"fresh"});
}

// The count is of keys, not of calls: two writes to "a" and one to "b" make 2.
TEST(Prefs, PendingChangesCountKeysChangedSinceTheLastCommit) {
  ClosePrefs guard;
  TempDir dir;
  ASSERT_EQ(Prefs::Open(dir.path()), PrefsOpenResult::Ok);
  Prefs::SetInt("a", 1);
  Prefs::SetInt("a", 2);
  Prefs::SetInt("b", 1);
  EXPECT_EQ(Prefs::pendingChanges(), 2u);
  Prefs::Commit();
  EXPECT_EQ(Prefs::pendingChanges(), 0u);
  Prefs::SetInt("a", 2);  // the same value again is no change
  Prefs::DeleteKey("missing");
  EXPECT_EQ(Prefs::pendingChanges(), 0u);
  // Unlike the delete of "missing", this one removes a stored key, so it counts as a change to be
  // saved.
  Prefs::DeleteKey("b");
  EXPECT_EQ(Prefs::pendingChanges(), 1u);
  Prefs::Commit();
  EXPECT_EQ(Prefs::pendingChanges(), 0u);
}

TEST(Prefs, AFolderThatCannotBeCreatedFailsWithAMessage) {
  ClosePrefs guard;
  TempDir dir;
  prefs_test::WriteFile(dir / "file", "not a folder");
  // A regular file stands where the folder should be, so no folder can be made at that path.
  EXPECT_EQ(Prefs::Open(dir / "file"), PrefsOpenResult::Failed);
  EXPECT_FALSE(Prefs::isOpen());
  EXPECT_NE(Prefs::lastError().find(dir / "file"), std::string::npos) << Prefs::lastError();
  // Without a store the game still plays: values live in memory.
  Prefs::SetInt("a", 1);
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  Prefs::Commit();
  EXPECT_EQ(Prefs::Open(dir / "sub/folder"), PrefsOpenResult::Ok);  // created when needed
  // "a" was held in memory after the failed Open; it must not be carried into the store opened
  // next.
  EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST(Prefs, DataDirFollowsCommandLineThenEnvironment) {
  TempDir dir;
  const std::string d = dir.path();
  const char* names[] = {"COASTER_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  // Kept as string copies, because the pointer from getenv may no longer be valid once the
  // variable is changed.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* v = std::getenv(names[i])) saved[i] = v;
  // An empty string sets the variable to empty, while nullopt removes it. The cases need both,
  // since ResolveDataDir must treat an empty variable like an unset one.
  auto set = [](const char* name, const std::optional<std::string>& v) {
    v ? setenv(name, v->c_str(), 1) : unsetenv(name);
  };

  // Every absolute path below lies inside the temporary folder, so the
  // folders ResolveDataDir creates are cleaned up with it.
  struct Case {
    std::string commandLine;
    std::optional<std::string> coasterDataDir;  // nullopt: unset
    std::optional<std::string> xdgDataHome;
    std::string expected;
  };
  // The command line and COASTER_DATA_DIR are taken as they stand, while the fallbacks get a
  // suffix: with only XDG_DATA_HOME set to d/xdg the result is d/xdg/coaster.
  const Case cases[] = {
      {d + "/cli", d + "/env", d + "/xdg", d + "/cli"},
      {"", d + "/env", d + "/xdg", d + "/env"},
      {"", std::nullopt, d + "/xdg", d + "/xdg/coaster"},
      {"", "", "", d + "/home/.local/share/coaster"},
      // A relative XDG_DATA_HOME is not valid and is ignored.
      {"", std::nullopt, "relative/xdg", d + "/home/.local/share/coaster"},
      {"", std::nullopt, std::nullopt, d + "/home/.local/share/coaster"},
  };
  set("HOME", d + "/home");
  for (const Case& c : cases) {
    set("COASTER_DATA_DIR", c.coasterDataDir);
    set("XDG_DATA_HOME", c.xdgDataHome);
    std::string got = ResolveDataDir(c.commandLine);
    EXPECT_EQ(got, c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(got)) << got;
  }
  // The environment belongs to the whole process, so later tests would see these values. The loop
  // above uses EXPECT, not ASSERT, so a failed case still gets here.
  for (int i = 0; i < 3; ++i) set(names[i], saved[i]);
}
