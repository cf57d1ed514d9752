/*
 * Turns a level's JSON into a LevelFile, stopping at the first problem found. Load reads the
 * scene, theme, track and race settings in that order, then hands the triggers and scenery to
 * ReadContent, which builds them entry by entry. The readers share one JsonFields, which carries
 * the failure message, and pass false up the chain until Load copies that message out. Optional
 * fields keep their struct's defaults when absent. Whether a distance falls on the finished track
 * is not decided here, because the readers know the points but not the spline built from them.
 */
#include "scenes/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/storage/JsonFields.h"

namespace scenes {

using engine::JsonFields;

// Numbers are range-checked as read (doubles), before they become floats.
static bool ReadPoint(JsonFields& f, const nlohmann::json& p, const std::string& where, engine::Vec3& out) {
  if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
    return f.Fail(where, "expected [x, y, z]");
  }
  for (int i = 0; i < 3; ++i) {
    const double v = p[static_cast<size_t>(i)].get<double>();
    // The negated <= also refuses a NaN, for which the comparison is false. A failure at y or z
    // leaves the earlier coordinates in out, so callers must drop the result; Load does, by
    // discarding its half-read level.
    if (!(std::fabs(v) <= LevelFile::kMostCoordinate)) {
      return f.Fail(where, "coordinates must be between -" + std::to_string(static_cast<int>(LevelFile::kMostCoordinate)) +
                               " and " + std::to_string(static_cast<int>(LevelFile::kMostCoordinate)));
    }
    out[i] = static_cast<float>(v);
  }
  return true;
}

// The track's points: few enough, apart from each other, and a polyline
// short enough that building and checking the spline takes bounded time and
// memory.
static bool CheckTrackPoints(JsonFields& f, const LevelTrack& track) {
  size_t count = 0;
  double polyline = 0;
  // Carried over from one container to the next, so the last point of one list and the first of
  // the following one must be apart too, and the stretch between them counts towards the length.
  const engine::Vec3* last = nullptr;
  for (size_t c = 0; c < track.containers.size(); ++c) {
    for (size_t i = 0; i < track.containers[c].size(); ++i) {
      const engine::Vec3& p = track.containers[c][i];
      const std::string where = "track.containers[" + std::to_string(c) + "][" + std::to_string(i) + "]";
      // Counts the points of all containers together. Load has already held each list to this same
      // limit, but several lists within it can still exceed it in sum.
      if (++count > LevelFile::kMostTrackPoints) {
        return f.Fail("track.containers", "holds more than " + std::to_string(LevelFile::kMostTrackPoints) + " points");
      }
      if (last) {
        const double gap = glm::distance(glm::dvec3(*last), glm::dvec3(p));
        if (gap < LevelFile::kLeastPointGap) {
          // std::to_string prints six decimals; three characters keep one of them, so a gap of 0.5
          // would read "0.5" and not "0.500000".
          return f.Fail(where, "lies on the point before it (points must be at least " +
                                   std::to_string(LevelFile::kLeastPointGap).substr(0, 3) + " units apart)");
        }
        // Sums straight lines in double precision: points at x = 0, 3 and 7 give 3 + 4 = 7 units.
        polyline += gap;
      }
      last = &p;
    }
  }
  // An empty container is accepted as long as the containers together hold two points.
  if (count < 2) return f.Fail("track.containers", "needs at least 2 track points");
  if (polyline > LevelFile::kMostTrackLength) {
    return f.Fail("track.containers", "the points run " + std::to_string(static_cast<long long>(polyline)) +
                                          " units, more than " +
                                          std::to_string(static_cast<int>(LevelFile::kMostTrackLength)));
  }
  return true;
}

static bool ReadBool(JsonFields& f, const nlohmann::json& obj, const std::string& where, const char* key,
                     bool& out) {
  // The key must be tested first: on a const json, operator[] with a missing key is undefined
  // behaviour, not a null result.
  if (!obj.contains(key)) return true;  // optional, keeps the default
  if (!obj[key].is_boolean()) return f.Fail(where + key, "expected true or false");
  out = obj[key].get<bool>();
  return true;
}

// Kinds for which HasTriggerType is true. A new trigger kind has to be added here, or ReadTrigger
// refuses it.
static const char* const kTriggerTypes[] = {"Booster", "Coaster", "Camera1",  "Defaultcameraview",
                                            "Coin",    "Closecamerview", "Shield", "Magnet",
                                            "Obstacle", "StopAI", "FinishEntry"};
// Kinds a file may also use but for which HasTriggerType is false. Finish belongs here while
// FinishEntry is in the list above.
static const char* const kPlainVolumes[] = {"Finish",        "StopIntro",       "EnablGame",    "Help_Drag",
                                            "Help_Obstacle", "Help_CoasterAdd", "Help_Booster", "Help_Shield",
                                            "Help_Magnet",   "Volume"};
static const char* const kVolumeTags[] = {"Untagged", "Obstacle",  "Coin",      "Finish",
                                          "Finish_Entry", "StopIntro", "EnablGame"};
static const char* const kSceneryKinds[] = {"KnockOver", "Glass", "Decoration", "ChestDisplay"};

// Compares text, not pointers, and case matters: "coin" does not match "Coin". The array length is
// deduced, so a list can grow without a count to update.
template <size_t N>
static bool OneOf(const char* const (&list)[N], const std::string& s) {
  return std::find_if(std::begin(list), std::end(list), [&](const char* x) { return s == x; }) != std::end(list);
}

template <size_t N>
static std::string Listed(const char* const (&list)[N]) {
  std::string out;
  for (const char* x : list) out += (out.empty() ? "" : ", ") + std::string(x);
  return out;
}

// The tag matters apart from the kind: PlaceFinishPoint looks for the tag "Finish", while the arch
// look goes by kind. FinishEntry is the one kind whose tag is spelled differently, with an
// underscore.
static std::string DefaultTag(const std::string& kind) {
  if (kind == "Coin" || kind == "Obstacle" || kind == "Finish" || kind == "StopIntro" || kind == "EnablGame") {
    return kind;
  }
  if (kind == "FinishEntry") return "Finish_Entry";
  return "Untagged";
}

// An absent key succeeds and leaves v as it was, so callers can chain these with && and stop at
// the first real failure.
static bool OptFloat(JsonFields& f, const nlohmann::json& obj, const std::string& where, const char* key,
                     float& v, float lo, float hi) {
  return !obj.contains(key) || f.Float(obj, where, key, v, lo, hi);
}

static bool OptString(JsonFields& f, const nlohmann::json& obj, const std::string& where, const char* key,
                      std::string& v) {
  return !obj.contains(key) || f.String(obj, where, key, v);
}

// Edge lengths: three numbers, each above 0 and at most 400 units.
static bool ReadSize(JsonFields& f, const nlohmann::json& obj, const std::string& where, engine::Vec3& out) {
  if (!obj.contains("size")) return true;
  if (!ReadPoint(f, obj["size"], where + "size", out)) return false;
  for (int i = 0; i < 3; ++i) {
    // Tested on the converted floats, so an edge of 1e-50, which becomes 0 as a float, is refused
    // as well.
    if (!(out[i] > 0 && out[i] <= 400)) return f.Fail(where + "size", "edges are above 0 and at most 400");
  }
  return true;
}

// Distance is required; lateral and height may be left out. The upper bound is the longest track
// allowed, not this track's length, so a distance past the end still loads, and placement then
// puts it on the last point.
static bool ReadSpot(JsonFields& f, const nlohmann::json& obj, const std::string& where, float& distance,
                     float& lateral, float& height) {
  return f.Float(obj, where, "distance", distance, 0, LevelFile::kMostTrackLength) &&
         OptFloat(f, obj, where, "lateral", lateral, -500, 500) &&
         OptFloat(f, obj, where, "height", height, -500, 500);
}

// Relies on t.kind being read already. PlaceFallRun makes one falling piece from each span, in
// list order.
static bool ReadFall(JsonFields& f, const nlohmann::json& obj, const std::string& where, LevelTrigger& t) {
  if (!obj.contains("fall")) return true;
  if (t.kind != "Camera1") return f.Fail(where + "fall", "only a Camera1 volume drops track");
  const auto* spans = f.Array(obj, where, "fall", 1);
  if (!spans) return false;
  for (size_t i = 0; i < spans->size(); ++i) {
    const std::string at = where + "fall[" + std::to_string(i) + "]";
    const auto& s = (*spans)[i];
    if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number()) {
      return f.Fail(at, "expected [from, to]");
    }
    const double from = s[0].get<double>(), to = s[1].get<double>();
    // Rejects empty and backward spans. [5, 105] is exactly 100 units and passes, [5, 106] does
    // not. The cap also bounds the mesh of a piece, which is sampled about once per unit.
    if (!(from >= 0 && to > from && to - from <= 100 && to <= LevelFile::kMostTrackLength)) {
      return f.Fail(at, "needs 0 <= from < to, at most 100 units long");
    }
    t.fall.push_back({static_cast<float>(from), static_cast<float>(to)});
  }
  return true;
}

static bool ReadTrigger(JsonFields& f, const nlohmann::json& obj, const std::string& where, LevelTrigger& t) {
  if (!f.String(obj, where, "kind", t.kind)) return false;
  if (!OneOf(kTriggerTypes, t.kind) && !OneOf(kPlainVolumes, t.kind)) {
    return f.Fail(where + "kind", "unknown kind \"" + t.kind + "\" (trigger types " + Listed(kTriggerTypes) +
                                      "; volumes " + Listed(kPlainVolumes) + ")");
  }
  // Defaults come from the kind and must be set before the optional overrides are read. The tag is
  // checked afterwards, so that an override is checked too. The name is free text, but
  // PlaceTrigger also looks up a help hint by it.
  t.tag = DefaultTag(t.kind);
  t.name = t.kind;
  if (!OptString(f, obj, where, "tag", t.tag) || !OptString(f, obj, where, "name", t.name)) return false;
  if (!OneOf(kVolumeTags, t.tag)) return f.Fail(where + "tag", "must be one of " + Listed(kVolumeTags));
  if (!ReadSpot(f, obj, where, t.distance, t.lateral, t.height) || !ReadSize(f, obj, where, t.size) ||
      !OptFloat(f, obj, where, "_fRotation", t._fRotation, -90, 90) ||
      (obj.contains("stage") && !f.Int(obj, where, "stage", t.stage, 0, 2))) {
    return false;
  }
  if (obj.contains("marker")) {
    if (t.kind != "Camera1") return f.Fail(where + "marker", "only a Camera1 volume has a side-view marker");
    // The marker becomes the local position of a "SideView" child, so it is an offset in the
    // volume's own frame, turned with the track, and not a world position.
    if (!ReadPoint(f, obj["marker"], where + "marker", t.marker)) return false;
    t.hasMarker = true;
  }
  return ReadFall(f, obj, where, t);
}

static bool ReadScenery(JsonFields& f, const nlohmann::json& obj, const std::string& where, LevelScenery& s) {
  if (!f.String(obj, where, "kind", s.kind)) return false;
  if (!OneOf(kSceneryKinds, s.kind)) return f.Fail(where + "kind", "must be one of " + Listed(kSceneryKinds));
  // The chestType range matters beyond this file: Chest uses it as an index and grows the finish
  // point's list to chestType + 1 entries, so type 2 on an empty list makes three.
  return OptString(f, obj, where, "style", s.style) && ReadSpot(f, obj, where, s.distance, s.lateral, s.height) &&
         ReadSize(f, obj, where, s.size) && OptFloat(f, obj, where, "yaw", s.yaw, -360, 360) &&
         ReadBool(f, obj, where, "onGround", s.onGround) &&
         (!obj.contains("chestType") || f.Int(obj, where, "chestType", s.chestType, 0, 3));
}

static bool ReadContent(JsonFields& f, const nlohmann::json& j, LevelFile& level) {
  if (j.contains("triggers")) {
    const auto* list = f.Array(j, "", "triggers", 0);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
      // A fresh trigger per entry, so that optional values from one entry do not carry over into
      // the next. The trailing dot in the path lets readers append a key, giving
      // "triggers[3].size".
      LevelTrigger t;
      if (!ReadTrigger(f, (*list)[i], "triggers[" + std::to_string(i) + "].", t)) return false;
      level.triggers.push_back(std::move(t));
    }
  }
  if (j.contains("scenery")) {
    const auto* list = f.Array(j, "", "scenery", 0);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
      LevelScenery s;
      if (!ReadScenery(f, (*list)[i], "scenery[" + std::to_string(i) + "].", s)) return false;
      level.scenery.push_back(std::move(s));
    }
  }
  return true;
}

bool LevelTrigger::HasTriggerType() const { return OneOf(kTriggerTypes, kind); }

// Returns copies in trigger order and then list order, neither sorted nor merged, so overlapping
// spans both appear.
std::vector<LevelSpan> LevelFile::FallingSpans() const {
  std::vector<LevelSpan> out;
  for (const auto& t : triggers) out.insert(out.end(), t.fall.begin(), t.fall.end());
  return out;
}

bool LevelFile::Load(const std::string& path, LevelFile& out, std::string& error) {
  JsonFields f(std::filesystem::path(path).filename().string());
  nlohmann::json j;
  // Filled separately and moved to out at the very end, so a failed load leaves the caller's level
  // untouched.
  LevelFile level;
  auto done = [&](bool ok) {
    if (!ok) error = f.error;
    return ok;
  };
  if (!f.Open(path, j)) return done(false);
  if (!f.String(j, "", "scene", level.scene) || !f.String(j, "", "theme", level.theme)) return done(false);
  static const char* kThemes[] = {"Sky", "Choco", "Blue", "Mountain", "Candy"};
  if (std::find(std::begin(kThemes), std::end(kThemes), level.theme) == std::end(kThemes)) {
    return done(f.Fail("theme", "must be one of Sky, Choco, Blue, Mountain, Candy"));
  }

  // Must come before the lookup: j is not const, so j["track"] on a missing key would insert a
  // null instead of reporting it.
  if (!j.contains("track")) return done(f.Fail("track", "is missing"));
  const auto& t = j["track"];
  const auto* containers = f.Array(t, "track.", "containers", 1);
  if (!containers) return done(false);
  for (size_t c = 0; c < containers->size(); ++c) {
    const std::string where = "track.containers[" + std::to_string(c) + "]";
    if (!(*containers)[c].is_array()) return done(f.Fail(where, "expected a list of points"));
    // Refuses an oversized list before its points are copied; the total over all lists is checked
    // once they have been read.
    if ((*containers)[c].size() > LevelFile::kMostTrackPoints) {
      return done(f.Fail(where, "holds more than " + std::to_string(LevelFile::kMostTrackPoints) + " points"));
    }
    std::vector<engine::Vec3> list;
    for (size_t i = 0; i < (*containers)[c].size(); ++i) {
      engine::Vec3 p;
      if (!ReadPoint(f, (*containers)[c][i], where + "[" + std::to_string(i) + "]", p)) return done(false);
      list.push_back(p);
    }
    level.track.containers.push_back(std::move(list));
  }
  if (!CheckTrackPoints(f, level.track)) return done(false);
  if (t.contains("globalangle") && !f.Float(t, "track.", "globalangle", level.track.globalangle, -360, 360)) {
    return done(false);
  }
  if (t.contains("_fFinalangle") && !f.Float(t, "track.", "_fFinalangle", level.track._fFinalangle, -90, 90)) {
    return done(false);
  }
  if (t.contains("groundY") && !f.Float(t, "track.", "groundY", level.track.groundY, -500, 500)) return done(false);
  if (!ReadBool(f, t, "track.", "Isreverse", level.track.Isreverse)) return done(false);

  if (j.contains("race")) {
    const auto& r = j["race"];
    auto& v = level.race;
    // Each clause is true on failure: a missing key makes its clause false, and a present one
    // fails when its reader does. ReadBool needs no such guard, as it tests for the key itself.
    if ((r.contains("_fBoostDuration") && !f.Float(r, "race.", "_fBoostDuration", v._fBoostDuration, 0.1f, 60)) ||
        (r.contains("_fShieldDuration") && !f.Float(r, "race.", "_fShieldDuration", v._fShieldDuration, 0.1f, 60)) ||
        (r.contains("Dragspeedmodifier") &&
         !f.Float(r, "race.", "Dragspeedmodifier", v.Dragspeedmodifier, 0.001f, 10)) ||
        (r.contains("AINoofcoasters") && !f.Int(r, "race.", "AINoofcoasters", v.AINoofcoasters, 1, 60)) ||
        !ReadBool(f, r, "race.", "_canAIMove", v._canAIMove)) {
      return done(false);
    }
  }
  if (!ReadContent(f, j, level)) return done(false);
  // Replaces the whole of out; nothing from an earlier load is merged in. The error string is left
  // as it was on success.
  out = std::move(level);
  return true;
}

}  // namespace scenes
