/*
 * Condenses the game's state into one line of key=value words and compares two such lines.
 * TakeCheckpoint draws on the race report, the menu description, the wallet, the time scale and
 * the saved settings; the readable fields tell where two runs differ, and the digests cover
 * details that have no field of their own. CompareCheckpoints splits both lines at white space, so
 * no value may contain any. Changing a field's name or format makes lines recorded earlier differ.
 */
#include "app/ReplayCheckpoint.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MenuAutomation.h"
#include "app/RaceReport.h"
#include "app/ReplayFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "profile/S_PreferenceHandler.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"

namespace app {

namespace {

using engine::Prefs;

// A field value without spaces, so the line splits back into its words.
std::string Value(std::string text) {
  // The "-" keeps an empty value visible in the line; "Main Menu" would become "Main_Menu" below.
  if (text.empty()) return "-";
  for (char& c : text) {
    if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '#') c = '_';
  }
  return text;
}

std::string Fixed(double v) {
  char text[32];
  // Three decimals, so 12.3456 reads 12.346; a smaller drift in a distance can show only in the
  // race digest.
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// "cars:head" of one train of the race report, or "-".
std::string Train(const nlohmann::json& train) {
  if (!train.is_object()) return "-";
  const auto& d = train.value("distances", nlohmann::json::array());
  // The first distance is the head's: two cars with the head at 12.5 read "2:12.500", a train
  // without cars "0:0.000".
  const double head = d.empty() || !d[0].is_number() ? 0.0 : d[0].get<double>();
  return std::to_string(train.value("cars", 0)) + ":" + Fixed(head);
}

// The lean the player's head car is steered to, degrees ("-" outside a race).
std::string HeadLean() {
  const Playercontroller* pc = Playercontroller::currentpathfollower.get();
  if (!pc) return "-";
  for (const auto& car : pc->Allcoasters()) {
    if (car) return Fixed(car->changevalue);
  }
  return "-";
}

// Joins each setting's key, kind and value for the digest. The control characters keep
// neighbouring parts from running together, as "ab" + "c" and "a" + "bc" would. The result depends
// on the order in which Keys() lists them.
std::string PrefsText() {
  std::string all;
  for (const std::string& key : Prefs::Keys()) {
    const std::string kind = Prefs::KindOf(key);
    all += key + '\x1f' + kind + '\x1f';
    if (kind == "int") all += std::to_string(Prefs::GetInt(key));
    else if (kind == "float") all += ReplayNumber(Prefs::GetFloat(key));
    else all += Prefs::GetString(key);
    all += '\x1e';
  }
  return all;
}

std::vector<std::pair<std::string, std::string>> Fields(const std::string& line) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    // Splits at the first '=' only, so a value may hold more of them; a word without one becomes a
    // key with an empty value.
    const size_t eq = word.find('=');
    fields.emplace_back(word.substr(0, eq), eq == std::string::npos ? "" : word.substr(eq + 1));
  }
  return fields;
}

}  // namespace

std::string ShortDigest(const std::string& text) {
  std::uint32_t h = 2166136261u;
  // Unsigned bytes give the same result whether char is signed or not, and the product wraps at 32
  // bits. Different texts can share a digest, so equal digests do not prove equal states.
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", h);
  return hex;
}

std::string TakeCheckpoint() {
  std::string scene = "-";
  if (engine::Engine* e = engine::Engine::TryGet()) scene = e->scenes().GetActiveScene().name();
  std::string error;
  const std::string raceJson = DescribeRaceJson(error);
  // Outside a race this stays null, and the fields drawn from it read "-".
  const auto race = error.empty() ? nlohmann::json::parse(raceJson, nullptr, false) : nlohmann::json();
  const std::string ui = DescribeUiJson();
  const auto uiJson = nlohmann::json::parse(ui, nullptr, false);
  std::string page = "-";
  if (uiJson.is_object() && uiJson["page"].is_string()) page = uiJson["page"].get<std::string>();
  std::string line = "scene=" + Value(scene);
  line += " state=" + Value(RaceStateName());
  line += " player=" + (race.is_object() ? Train(race["player"]) : std::string("-"));
  line += " lean=" + HeadLean();
  line += " ai=" + (race.is_object() ? Train(race["ai"]) : std::string("-"));
  line += " coins=" + (race.is_object() ? std::to_string(race.value("coins", 0)) : std::string("-"));
  line += " wallet=" + std::to_string(S_PreferenceHandler::Coins()) + "/" + std::to_string(S_PreferenceHandler::Gems());
  line += " timescale=" + ReplayNumber(engine::Time::timeScale());
  line += " page=" + Value(page);
  line += " ui=" + ShortDigest(ui);
  line += " race=" + (race.is_object() ? ShortDigest(raceJson) : std::string("-"));
  line += " prefs=" + ShortDigest(PrefsText());
  return line;
}

std::string CompareCheckpoints(const std::string& recorded, const std::string& replayed) {
  const auto was = Fields(recorded);
  std::map<std::string, std::string> now;
  for (const auto& [k, v] : Fields(replayed)) now[k] = v;
  std::string out;
  // Walks the recorded fields in their own order, so a key found only in the replay goes
  // unreported. coins=3 against coins=4 gives "coins recorded 3, replayed 4"; an empty result
  // means no recorded field differs.
  for (const auto& [k, v] : was) {
    auto it = now.find(k);
    const std::string got = it == now.end() ? "(none)" : it->second;
    if (got == v) continue;
    out += (out.empty() ? "" : "; ") + k + " recorded " + v + ", replayed " + got;
  }
  return out;
}

}  // namespace app
