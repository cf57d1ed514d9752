/*
 * Turns a planned level into JSON text in two ways: small records are built as ordered_json
 * objects, which keep their keys in insertion order, while the outer layout is joined by hand to
 * control the line breaks. LevelJson puts the track and race settings first, then passes triggers
 * and scenery through Lines, which runs TriggerJson or SceneryJson on each item. Nothing here
 * keeps state or touches a file; the caller stores the returned string.
 */
#include "LevelWriter.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace levelgen {

using nlohmann::ordered_json;

namespace {

// Rounding is done in double, so 0.6f prints as 0.6 without the tail of digits a widened float
// carries.
double R(float x) { return std::round(static_cast<double>(x) * 1000.0) / 1000.0; }
ordered_json V(const engine::Vec3& v) { return ordered_json::array({R(v.x), R(v.y), R(v.z)}); }

// Fields at their default are left out, so whatever reads the file must assume the same defaults.
// The zero tests use the unrounded value: a lateral of 0.0002 is still written, as 0.0.
ordered_json TriggerJson(const scenes::LevelTrigger& t) {
  ordered_json j;
  j["kind"] = t.kind;
  if (t.tag != "Untagged") j["tag"] = t.tag;
  if (t.name != t.kind) j["name"] = t.name;
  j["distance"] = R(t.distance);
  if (t.lateral != 0) j["lateral"] = R(t.lateral);
  if (t.height != 0) j["height"] = R(t.height);
  j["size"] = V(t.size);
  if (t.kind == "FinishEntry") j["_fRotation"] = R(t._fRotation);
  if (t.hasMarker) j["marker"] = V(t.marker);
  if (!t.fall.empty()) {
    ordered_json spans = ordered_json::array();
    for (const auto& s : t.fall) spans.push_back({R(s.from), R(s.to)});
    j["fall"] = spans;
  }
  if (t.stage != 0) j["stage"] = t.stage;
  return j;
}

ordered_json SceneryJson(const scenes::LevelScenery& s) {
  ordered_json j;
  j["kind"] = s.kind;
  if (!s.style.empty()) j["style"] = s.style;
  j["distance"] = R(s.distance);
  if (s.lateral != 0) j["lateral"] = R(s.lateral);
  // A grounded piece loses its height here, even a non-zero one.
  if (s.onGround) {
    j["onGround"] = true;
  } else if (s.height != 0) {
    j["height"] = R(s.height);
  }
  j["size"] = V(s.size);
  if (s.yaw != 0) j["yaw"] = R(s.yaw);
  if (s.kind == "ChestDisplay") j["chestType"] = s.chestType;
  return j;
}

template <class T, class F>
std::string Lines(const std::vector<T>& items, F toJson, const char* indent) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    out += std::string(i ? ",\n" : "\n") + indent + toJson(items[i]).dump();
  }
  return out + (items.empty() ? "]" : std::string("\n  ]"));
}

}  // namespace

std::string LevelJson(const scenes::LevelFile& level) {
  ordered_json track;
  track["globalangle"] = R(level.track.globalangle);
  track["_fFinalangle"] = R(level.track._fFinalangle);
  track["groundY"] = R(level.track.groundY);
  track["Isreverse"] = level.track.Isreverse;
  ordered_json race;
  race["_fBoostDuration"] = R(level.race._fBoostDuration);
  race["_fShieldDuration"] = R(level.race._fShieldDuration);
  race["Dragspeedmodifier"] = R(level.race.Dragspeedmodifier);
  race["AINoofcoasters"] = level.race.AINoofcoasters;
  race["_canAIMove"] = level.race._canAIMove;

  std::string containers = "[";
  for (size_t c = 0; c < level.track.containers.size(); ++c) {
    ordered_json points = ordered_json::array();
    for (const auto& p : level.track.containers[c]) points.push_back(V(p));
    containers += std::string(c ? ",\n" : "\n") + "      " + points.dump();
  }
  containers += "\n    ]";
  std::string trackText = track.dump();
  // The dumped object ends in a brace, so inserting one character before the end puts the
  // containers inside it. The leading comma relies on the fields set above.
  trackText.insert(trackText.size() - 1, ",\n    \"containers\": " + containers);

  std::string out = "{\n";
  out += "  \"scene\": " + ordered_json(level.scene).dump() + ",\n";
  out += "  \"theme\": " + ordered_json(level.theme).dump() + ",\n";
  out += "  \"track\": " + trackText + ",\n";
  out += "  \"race\": " + race.dump() + ",\n";
  out += "  \"triggers\": " + Lines(level.triggers, TriggerJson, "    ") + ",\n";
  out += "  \"scenery\": " + Lines(level.scenery, SceneryJson, "    ") + "\n";
  return out + "}\n";
}

}  // namespace levelgen
