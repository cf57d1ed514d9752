/*
 * Reads the coaster catalogue from JSON, checks it field by field and keeps one shared copy. Load
 * fills a local catalogue and hands it over once the whole list has passed, so the first bad field
 * ends the load and leaves the caller's catalogue alone. Get loads on its first call and has the
 * car templates attached before it returns the list that Find looks up.
 */
#include "race/CoasterDetails.h"

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "race/CoasterCars.h"
#include "platform/storage/JsonFields.h"

using engine::JsonFields;

// Reads into a local array first, so `out` keeps its old value when the field fails.
static bool ReadColor(JsonFields& f, const nlohmann::json& j, const std::string& where, const char* key,
                      engine::Vec4& out) {
  float c[4];
  if (!f.Color(j, where, key, c)) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool CoasterDetails::Load(const std::string& dataRoot, CoasterDetails& out, std::string& error) {
  JsonFields f("coasters.json");
  nlohmann::json j;
  CoasterDetails details;
  auto done = [&](bool ok) {
    if (!ok) error = f.error;
    return ok;
  };
  if (!f.Open(dataRoot + "/catalogue/coasters.json", j)) return done(false);
  const auto* list = f.Array(j, "", "m_Coasters", 1);
  if (!list) return done(false);
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& c = (*list)[i];
    const std::string where = "m_Coasters[" + std::to_string(i) + "].";
    Coaster coaster;
    if (!f.String(c, where, "Name", coaster.Name)) return done(false);
    if (!f.Float(c, where, "OffsetBWTrailers", coaster.OffsetBWTrailers, 0.3f, 5.0f)) return done(false);
    const auto* speeds = f.Array(c, where, "Speeds", 5);
    if (!speeds) return done(false);
    if (speeds->size() != 5) return done(f.Fail(where + "Speeds", "needs exactly 5 speeds"));
    for (size_t s = 0; s < 5; ++s) {
      // The type test must come first, since get<double>() throws on a string. Zero is refused,
      // 100 still passes.
      const auto& v = (*speeds)[s];
      // Speeds must be positive: a track-fall interval is 6 / speed seconds.
      if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() > 100) {
        return done(f.Fail(where + "Speeds[" + std::to_string(s) + "]", "must be a speed above 0"));
      }
      coaster.Speeds.push_back(v.get<float>());
    }
    const std::string lookWhere = where + "look.";
    if (!c.contains("look")) return done(f.Fail(where + "look", "is missing"));
    const auto& look = c["look"];
    if (!ReadColor(f, look, lookWhere, "body", coaster.look.body) ||
        !ReadColor(f, look, lookWhere, "trim", coaster.look.trim) ||
        !ReadColor(f, look, lookWhere, "accent", coaster.look.accent) ||
        !ReadColor(f, look, lookWhere, "trailerAlt", coaster.look.trailerAlt) ||
        !f.Int(look, lookWhere, "shape", coaster.look.shape, 0, 4)) {
      return done(false);
    }
    details.m_Coasters.push_back(std::move(coaster));
  }
  out = std::move(details);
  return true;
}

const CoasterDetails& CoasterDetails::Get() {
  static const CoasterDetails details = [] {
    CoasterDetails d;
    std::string error;
    // A failed load is logged and leaves `d` empty, so Find then returns null for every index.
    // Templates follow the load because AttachTemplates copies the coaster's look.
    if (!Load(engine::DataRoot(), d, error)) engine::Log::Error("catalogue: ", error);
    for (size_t i = 0; i < d.m_Coasters.size(); ++i) CoasterCars::AttachTemplates(d.m_Coasters[i], static_cast<int>(i));
    return d;
  }();
  return details;
}

// The pointer leads into the vector's storage and holds while the list is unchanged. With 10
// coasters, 9 finds the last; -1 and 10 give null.
const Coaster* CoasterDetails::Find(int index) const {
  if (index < 0 || index >= static_cast<int>(m_Coasters.size())) return nullptr;
  return &m_Coasters[static_cast<size_t>(index)];
}
