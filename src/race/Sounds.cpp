/*
 * Loads the sound table from JSON and plays its entries on audio sources the caller passes in.
 * Load runs the page, theme and effect readers in turn on a local table and hands it over only
 * when all succeed; Get does this once for the whole program and shares the result. The play calls
 * use a page, theme track or effect number as a vector index and ignore numbers outside the
 * vector.
 */
#include "race/Sounds.h"

#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonFields.h"

using engine::JsonFields;

namespace {

// Keys of "BGClips", in e_PageType order.
constexpr std::array<const char*, Sounds::kPageCount> kPageNames{"Menu", "ThemeSel", "LvlSel", "Upgrade", "LC", "LF"};
// Highest effect number the table may hold.
constexpr int kMaxEffect = 63;

std::shared_ptr<engine::AudioClip> ReadClip(const std::string& dataRoot, const std::string& file) {
  return engine::AudioClip::Load(dataRoot + "/audio/" + file);
}

bool ReadPages(JsonFields& f, const nlohmann::json& j, const std::string& root, Sounds& out) {
  for (const char* page : kPageNames) {
    std::string file;
    if (!f.String(j, "BGClips.", page, file)) return false;
    // Adding clips in kPageNames order makes each index equal its e_PageType value: LC, the fifth
    // name, lands at 4.
    out.BGClips.push_back(ReadClip(root, file));
  }
  return true;
}

bool ReadThemes(JsonFields& f, const nlohmann::json& j, const std::string& root, Sounds& out) {
  const nlohmann::json* list = f.Array(j, "", "ThemeBGClips", Sounds::kThemeTracks);
  if (!list) return false;
  for (size_t i = 0; i < list->size(); ++i) {
    if (!(*list)[i].is_string()) return f.Fail("ThemeBGClips[" + std::to_string(i) + "]", "expected a file name");
    out.ThemeBGClips.push_back(ReadClip(root, (*list)[i].get<std::string>()));
  }
  return true;
}

bool ReadEffects(JsonFields& f, const nlohmann::json& j, const std::string& root, Sounds& out) {
  const auto it = j.find("AudioClips");
  if (it == j.end() || !it->is_object()) return f.Fail("AudioClips", "expected an object of effect number to file");
  for (const auto& [key, value] : it->items()) {
    const std::string where = "AudioClips." + key;
    size_t used = 0;
    int number = -1;
    try {
      number = std::stoi(key, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stoi stops at the first character it cannot use, so 12x gives 12 with used at 2 against a
    // length of 3 and is refused. An empty key passes the length test with 0 on both sides and is
    // caught by number still being -1.
    if (used != key.size() || number < 0 || number > kMaxEffect) {
      return f.Fail(where, "the key must be an effect number 0.." + std::to_string(kMaxEffect));
    }
    if (!value.is_string()) return f.Fail(where, "expected a file name");
    // Only ever grows, since keys need not come in number order. Key 13 on a table of 12 entries
    // makes 14, and entry 12 stays null unless a clip is read for it.
    if (out.AudioClips.size() <= static_cast<size_t>(number)) out.AudioClips.resize(static_cast<size_t>(number) + 1);
    out.AudioClips[static_cast<size_t>(number)] = ReadClip(root, value.get<std::string>());
  }
  return true;
}

}  // namespace

bool Sounds::Load(const std::string& dataRoot, Sounds& out, std::string& error) {
  JsonFields f("sounds.json");
  nlohmann::json j;
  Sounds table;
  bool ok = f.Open(dataRoot + "/sounds.json", j);
  if (ok && !j.is_object()) ok = f.Fail("", "expected an object");
  if (ok) {
    const nlohmann::json pages = j.contains("BGClips") ? j["BGClips"] : nlohmann::json();
    ok = ReadPages(f, pages, dataRoot, table) && ReadThemes(f, j, dataRoot, table) &&
         ReadEffects(f, j, dataRoot, table);
  }
  if (!ok) {
    error = f.error;
    return false;
  }
  // Reached only after every part was read, so a failed load leaves out as it was.
  out = std::move(table);
  return true;
}

std::shared_ptr<const Sounds> Sounds::Get() {
  // The initializer runs once, so a failed load is not tried again; callers then share an empty
  // table rather than a null pointer.
  static const std::shared_ptr<const Sounds> table = [] {
    auto t = std::make_shared<Sounds>();
    std::string error;
    if (!Load(engine::DataRoot(), *t, error)) {
      engine::Log::Error("sounds: ", error, "; the game plays no sound");
      return std::shared_ptr<const Sounds>(std::make_shared<Sounds>());
    }
    auto warn = [](const std::shared_ptr<engine::AudioClip>& c) {
      if (c && !c->loaded()) engine::Log::Warn("sounds: ", c->name(), ": ", c->error());
    };
    for (const auto& c : t->BGClips) warn(c);
    for (const auto& c : t->ThemeBGClips) warn(c);
    for (const auto& c : t->AudioClips) warn(c);
    return std::shared_ptr<const Sounds>(t);
  }();
  return table;
}

const engine::AudioClip* Sounds::Effect(int number) const {
  if (number < 0 || number >= static_cast<int>(AudioClips.size())) return nullptr;
  return AudioClips[static_cast<size_t>(number)].get();
}

void Sounds::StopAllSounds(engine::AudioSource& music, engine::AudioSource& effects) const {
  effects.Stop();
  music.Stop();
}

void Sounds::PlayMusic(engine::AudioSource& music, const std::shared_ptr<engine::AudioClip>& clip, bool isLoop) {
  // Page and theme music share the source passed in by the sound manager, so starting one replaces
  // the other's clip.
  music.clip = clip;
  music.loop = isLoop;
  music.Play();
}

void Sounds::PlayBG(engine::AudioSource& music, e_PageType page, bool isLoop) const {
  const int i = static_cast<int>(page);
  if (i < 0 || i >= static_cast<int>(BGClips.size())) return;
  PlayMusic(music, BGClips[static_cast<size_t>(i)], isLoop);
}

void Sounds::PlayThemeBG(engine::AudioSource& music, int index, bool isLoop) const {
  if (index < 0 || index >= static_cast<int>(ThemeBGClips.size())) return;
  PlayMusic(music, ThemeBGClips[static_cast<size_t>(index)], isLoop);
}

void Sounds::PlaySound(engine::AudioSource& effects, int number) const {
  if (number < 0 || number >= static_cast<int>(AudioClips.size())) return;
  const auto& clip = AudioClips[static_cast<size_t>(number)];
  // A gap in the numbering returns before the source is touched, so an effect in progress is not
  // cut off.
  if (!clip) return;
  effects.clip = clip;
  effects.loop = false;
  effects.Play();
}
