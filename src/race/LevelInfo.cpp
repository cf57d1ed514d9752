/*
 * Fills a scratch LevelInfo from the two catalogue files and moves it to the caller only after
 * both have been read, stopping at the first bad field. Errors in the JSON half come from the
 * field reader, while those of the names file are written directly. Get keeps one loaded copy for
 * the life of the program, and Find turns a race's mode and indices into a pointer into that kind
 * of storage.
 */
#include "race/LevelInfo.h"

#include <fstream>
#include <sstream>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonFields.h"

using engine::JsonFields;

namespace {

// Works on a local record, so `out` changes only when all fields were read. `where` is the path
// built so far, such as "m_Themes[0].LevelsInTheme[2].". Tracks pass needsScene as false and keep
// an empty SceneName.
bool ReadLevel(JsonFields& f, const nlohmann::json& j, const std::string& where, bool needsScene, LevelData& out) {
  LevelData l;
  if (!f.String(j, where, "Level", l.Level)) return false;
  if (!f.Int(j, where, "Initail_Coasters", l.Initail_Coasters, 1, 60)) return false;
  if (!f.Int(j, where, "LevelTarget", l.LevelTarget, 1, 60)) return false;
  if (!f.Int(j, where, "LevelReward", l.LevelReward, 0, 1000000)) return false;
  if (needsScene && !f.String(j, where, "SceneName", l.SceneName)) return false;
  out = l;
  return true;
}

}  // namespace

bool LevelInfo::Load(const std::string& dataRoot, LevelInfo& out, std::string& error) {
  JsonFields f("levels.json");
  nlohmann::json j;
  LevelInfo info;
  // Copies the reader's message on failure only; a successful load leaves `error` as the caller
  // had it.
  auto done = [&](bool ok) {
    if (!ok) error = f.error;
    return ok;
  };
  if (!f.Open(dataRoot + "/catalogue/levels.json", j)) return done(false);

  const auto* levels = f.Array(j, "", "SPLevels", 1);
  if (!levels) return done(false);
  for (size_t i = 0; i < levels->size(); ++i) {
    LevelData l;
    if (!ReadLevel(f, (*levels)[i], "SPLevels[" + std::to_string(i) + "].", true, l)) return done(false);
    info.SPLevels.push_back(l);
  }
  const auto* themes = f.Array(j, "", "m_Themes", 1);
  if (!themes) return done(false);
  for (size_t t = 0; t < themes->size(); ++t) {
    const std::string where = "m_Themes[" + std::to_string(t) + "].";
    Theme theme;
    if (!f.String((*themes)[t], where, "ThemeName", theme.ThemeName)) return done(false);
    const auto* tracks = f.Array((*themes)[t], where, "LevelsInTheme", 1);
    if (!tracks) return done(false);
    for (size_t k = 0; k < tracks->size(); ++k) {
      LevelData l;
      if (!ReadLevel(f, (*tracks)[k], where + "LevelsInTheme[" + std::to_string(k) + "].", false, l)) {
        return done(false);
      }
      theme.LevelsInTheme.push_back(l);
    }
    info.m_Themes.push_back(theme);
  }
  const auto* avatars = f.Array(j, "", "spr_Opp", 1);
  if (!avatars) return done(false);
  for (size_t i = 0; i < avatars->size(); ++i) {
    // The entries are bare strings, not named fields, so the type is checked here;
    // get<std::string>() would throw on anything else.
    if (!(*avatars)[i].is_string()) return done(f.Fail("spr_Opp[" + std::to_string(i) + "]", "expected a text"));
    info.spr_Opp.push_back((*avatars)[i].get<std::string>());
  }

  JsonFields names("opponent_names.txt");
  std::ifstream in(dataRoot + "/catalogue/opponent_names.txt");
  if (!in) {
    error = "opponent_names.txt: cannot read the file";
    return false;
  }
  std::stringstream all;
  all << in.rdbuf();
  info.offlinePlayerNamesList = all.str();
  std::istringstream lines(info.offlinePlayerNamesList);
  for (std::string line; std::getline(lines, line);) {
    // Files with Windows line ends leave a '\r' on each line. It has to go before the empty check,
    // or a blank line would count as a name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) info._sOpponentNames.push_back(line);
  }
  if (info._sOpponentNames.empty()) {
    error = "opponent_names.txt: holds no names";
    return false;
  }
  out = std::move(info);
  return true;
}

const LevelInfo& LevelInfo::Get() {
  // Runs on the first call only. After a failed load the empty catalogue stays for good, as the
  // load is not tried again.
  static const LevelInfo info = [] {
    LevelInfo l;
    std::string error;
    if (!Load(engine::DataRoot(), l, error)) engine::Log::Error("catalogue: ", error);
    return l;
  }();
  return info;
}

// Mode 1 uses theme and levelMP; other modes use levelSP alone. Indices are tested while still
// signed, since -1 cast to size_t would become a huge index. The pointer is valid only while this
// catalogue lives and its vectors stay unchanged.
const LevelData* LevelInfo::Find(int mode, int theme, int levelMP, int levelSP) const {
  if (mode == 1) {
    if (theme < 0 || theme >= static_cast<int>(m_Themes.size())) return nullptr;
    const auto& tracks = m_Themes[static_cast<size_t>(theme)].LevelsInTheme;
    if (levelMP < 0 || levelMP >= static_cast<int>(tracks.size())) return nullptr;
    return &tracks[static_cast<size_t>(levelMP)];
  }
  if (levelSP < 0 || levelSP >= static_cast<int>(SPLevels.size())) return nullptr;
  return &SPLevels[static_cast<size_t>(levelSP)];
}
