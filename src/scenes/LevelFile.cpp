#include "scenes/LevelFile.h"

#include <algorithm>
#include <filesystem>

#include "race/detail/JsonFields.h"

namespace scenes {

using race::detail::JsonFields;

static bool ReadPoint(JsonFields& f, const nlohmann::json& p, const std::string& where, engine::Vec3& out) {
  if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
    return f.Fail(where, "expected [x, y, z]");
  }
  out = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  return true;
}

static bool ReadBool(JsonFields& f, const nlohmann::json& obj, const std::string& where, const char* key,
                     bool& out) {
  if (!obj.contains(key)) return true;  // optional, keeps the default
  if (!obj[key].is_boolean()) return f.Fail(where + key, "expected true or false");
  out = obj[key].get<bool>();
  return true;
}

bool LevelFile::Load(const std::string& path, LevelFile& out, std::string& error) {
  JsonFields f(std::filesystem::path(path).filename().string());
  nlohmann::json j;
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

  if (!j.contains("track")) return done(f.Fail("track", "is missing"));
  const auto& t = j["track"];
  const auto* containers = f.Array(t, "track.", "containers", 1);
  if (!containers) return done(false);
  size_t points = 0;
  for (size_t c = 0; c < containers->size(); ++c) {
    const std::string where = "track.containers[" + std::to_string(c) + "]";
    if (!(*containers)[c].is_array()) return done(f.Fail(where, "expected a list of points"));
    std::vector<engine::Vec3> list;
    for (size_t i = 0; i < (*containers)[c].size(); ++i) {
      engine::Vec3 p;
      if (!ReadPoint(f, (*containers)[c][i], where + "[" + std::to_string(i) + "]", p)) return done(false);
      list.push_back(p);
    }
    points += list.size();
    level.track.containers.push_back(std::move(list));
  }
  if (points < 2) return done(f.Fail("track.containers", "needs at least 2 track points"));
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
    if ((r.contains("_fBoostDuration") && !f.Float(r, "race.", "_fBoostDuration", v._fBoostDuration, 0.1f, 60)) ||
        (r.contains("_fShieldDuration") && !f.Float(r, "race.", "_fShieldDuration", v._fShieldDuration, 0.1f, 60)) ||
        (r.contains("Dragspeedmodifier") &&
         !f.Float(r, "race.", "Dragspeedmodifier", v.Dragspeedmodifier, 0.001f, 10)) ||
        (r.contains("AINoofcoasters") && !f.Int(r, "race.", "AINoofcoasters", v.AINoofcoasters, 1, 60)) ||
        !ReadBool(f, r, "race.", "_canAIMove", v._canAIMove)) {
      return done(false);
    }
  }
  out = std::move(level);
  return true;
}

}  // namespace scenes
