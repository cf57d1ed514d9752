/*
 * Turns a running game into a text recording, one line per thing that happened, in the order it
 * happened. Start fixes the clock and the network settings, writes the header and installs the
 * Input listener; from then on events write themselves, BeforeFrame and AfterFrame bracket each
 * frame, and the Note calls add what runners did in between. Equal frame times are held back and
 * counted, and Line flushes them before it writes anything else, which keeps frames and events in
 * order. FinishRun has to come before FinishSettings, which closes the file and turns later calls
 * into no-ops.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/ReplayCheckpoint.h"
#include "app/ReplayFile.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"
#include "platform/storage/Prefs.h"
#include "profile/S_DateHandler.h"

namespace app {

namespace {

using engine::Input;
using engine::InputEvent;
using engine::Prefs;
using engine::ServiceSettings;

// Files of the data folder that the game reads at start besides the saved
// settings: the scheduled reminders (a reminder that came due shows a toast).
// ReadReplay accepts these names only.
constexpr const char* kDataFiles[] = {"notifications.json"};
// Addresses the game would fetch from: a replay cannot repeat their answers.
constexpr const char* kFetchSettings[] = {"remote_config_url", "feed_common_url", "promo_server"};

const char* ModeName(RunMode m) {
  switch (m) {
    case RunMode::Window: return "window";
    case RunMode::Headless: return "headless";
    case RunMode::Screenshot: return "screenshot";
    case RunMode::Offscreen: return "offscreen";
  }
  // Reached only by a value outside the enumerators; leaving out a default lets compilers warn
  // when a new mode is not handled above.
  return "headless";
}

std::string PixelWords(const InputEvent& e) {
  return std::to_string(e.fingerId) + " " + ReplayNumber(e.pixels.x) + " " + ReplayNumber(e.pixels.y);
}

// Pointer events carry the finger id and the position in pixels, except a cancel, which has the
// finger id alone. Key names and text go through ReplayWord so that each stays a single word of
// the line.
std::string EventLine(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: return "down " + PixelWords(e);
    case InputEvent::Kind::PointerMove: return "move " + PixelWords(e);
    case InputEvent::Kind::PointerUp: return "up " + PixelWords(e);
    case InputEvent::Kind::PointerCancel: return "cancel " + std::to_string(e.fingerId);
    case InputEvent::Kind::KeyDown: return "keydown " + ReplayWord(e.text);
    case InputEvent::Kind::KeyUp: return "keyup " + ReplayWord(e.text);
    case InputEvent::Kind::Text: return "text " + ReplayWord(e.text);
    case InputEvent::Kind::FocusLost: return "focus-lost";
  }
  return "";
}

// The simulated ad network's file defaults, for the names no setting overrides.
std::vector<std::pair<std::string, std::string>> AdNetworkDefaults() {
  std::vector<std::pair<std::string, std::string>> out;
  std::ifstream in(engine::DataPath("ads/ad_network.json"));
  // Exceptions are off here: a missing or malformed file parses to a discarded value, which is not
  // an object, and the result is an empty list.
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return out;
  // Strings are taken without their JSON quotes and other values as JSON text, so a key "x"
  // holding 5 becomes the pair ads_x and 5.
  for (const auto& [k, v] : j.items()) out.emplace_back("ads_" + k, v.is_string() ? v.get<std::string>() : v.dump());
  return out;
}

// Writes the time as whole seconds and a seven-digit fraction, followed by the zone offset in
// seconds. Integer steps avoid the rounding of a floating-point time: 20000005 steps give
// "2.0000005", where the zero padding keeps the fraction's leading zeros.
std::string ClockWords(engine::WallClock::TimePoint start, int offset) {
  using Steps = std::chrono::duration<long long, std::ratio<1, 10000000>>;
  const long long steps = std::chrono::floor<Steps>(start.time_since_epoch()).count();
  char text[64];
  std::snprintf(text, sizeof text, "%lld.%07lld %d", steps / 10000000, steps % 10000000, offset);
  return text;
}

}  // namespace

std::string PrefLines(const std::string& indent) {
  std::string out;
  for (const std::string& key : Prefs::Keys()) {
    const std::string kind = Prefs::KindOf(key);
    std::string value;
    if (kind == "int") value = std::to_string(Prefs::GetInt(key));
    else if (kind == "float") value = ReplayNumber(Prefs::GetFloat(key));
    else value = ReplayWord(Prefs::GetString(key));
    // An empty string is written as a pair of quotes so that the line still has a fourth word.
    if (kind == "string" && value.empty()) value = "\"\"";
    out += indent + "pref " + ReplayWord(key) + " " + kind + " " + value + "\n";
  }
  return out;
}

ReplayRecorder::ReplayRecorder(const AppOptions& options, std::string path)
    : options_(options), path_(std::move(path)) {}

ReplayRecorder::~ReplayRecorder() {
  // The listener captures this object, so it must not outlive it. An open file means Start got
  // that far and FinishSettings has not removed the listener yet.
  if (out_.is_open()) Input::SetListener(nullptr);
}

bool ReplayRecorder::Start(std::string& error) {
  out_.open(path_, std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording " + path_;
    return false;
  }
  // The network check keeps the answer it has now, for the whole run and its replay.
  std::string network = ServiceSettings::Get(ServiceSettings::kNetwork, "auto");
  // Any value other than on or off, "auto" included, is settled now and stored back, so the header
  // records the answer and not the question.
  if (network != "on" && network != "off") network = engine::Reachability::IsReachable() ? "on" : "off";
  ServiceSettings::Set(ServiceSettings::kNetwork, network);
  for (const char* name : kFetchSettings) {
    if (!ServiceSettings::Get(name, "").empty()) {
      engine::Log::Warn("record: ", name, " is ignored while recording; nothing is fetched");
    }
    // Cleared before WriteSettings runs, so what it looks up is already the value in force for
    // this run.
    ServiceSettings::Set(name, "");
  }
  S_DateHandler::askTimeServer = false;
  const auto start = std::chrono::system_clock::now();
  const int offset = engine::WallClock::LocalOffsetSeconds(start);
  // The same instant and offset are written in the clock line below, so the game and the recording
  // share one start time.
  engine::WallClock::Pin(start, offset);

  Line("coaster-replay " + std::to_string(kReplayVersion));
  Line("seed " + std::to_string(options_.seed));
  Line(std::string("mode ") + ModeName(options_.mode));
  if (!options_.scene.empty()) Line("scene " + ReplayWord(options_.scene));
  // A negative level or track means none was chosen, and its line is left out.
  if (options_.level >= 0) Line("level " + std::to_string(options_.level));
  if (options_.mpTrack >= 0) Line("mp " + ReplayWord(options_.mpTheme) + " " + std::to_string(options_.mpTrack));
  if (!options_.autoplay.empty()) {
    Line("autoplay " + options_.autoplay + (options_.autoplay == "skill" ? " " + ReplayNumber(options_.skill) : ""));
  }
  Line("size " + std::to_string(options_.width) + " " + std::to_string(options_.height));
  WriteSettings();
  Line("clock " + ClockWords(start, offset));
  const std::filesystem::path dataDir = engine::ResolveDataDir(options_.dataDir);
  for (const char* name : kDataFiles) {
    std::ifstream in(dataDir / name);
    // A file that does not exist gets no line; one that does is stored whole as a single word.
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    Line(std::string("file ") + name + " " + ReplayWord(text.str()));
  }
  const auto keys = Prefs::Keys();
  if (keys.empty()) {
    Line("prefs fresh");
  } else {
    // The count comes first because the pref lines follow directly, without passing through Line.
    // No frame is pending yet, so nothing can be written out of order.
    Line("prefs " + std::to_string(keys.size()));
    out_ << PrefLines();
  }
  Line("start");
  // The size at start is the baseline: BeforeFrame writes a screen line only when the size differs
  // from the last one noted.
  const engine::Vec2 screen = Input::screenSize();
  screenW_ = screen.x;
  screenH_ = screen.y;
  // Installed after the start line, so no event can land inside the header.
  Input::SetListener([this](const InputEvent& e) { Line(EventLine(e)); });
  engine::Log::Info("record: writing the run to ", path_);
  return true;
}

// Merges three sources, the weakest first. The helper replaces a value in place, so each name is
// written once: a file default of 5 followed by a service setting of 7 leaves one entry, 7.
void ReplayRecorder::WriteSettings() {
  std::vector<std::pair<std::string, std::string>> settings;
  auto put = [&settings](const std::string& name, const std::string& value) {
    for (auto& s : settings) {
      if (s.first == name) {
        s.second = value;
        return;
      }
    }
    settings.emplace_back(name, value);
  };
  for (const auto& [name, fileValue] : AdNetworkDefaults()) put(name, fileValue);
  for (const std::string& name : Game::ServiceSettingNames()) {
    if (auto v = ServiceSettings::Find(name)) put(name, *v);
  }
  for (const auto& [name, value] : options_.settings) {
    // The value in force wins over the option's own text, because Start may have changed it, as
    // when a network choice of auto has become on or off.
    if (auto v = ServiceSettings::Find(name)) put(name, *v);
    else put(name, value);
  }
  for (const auto& [name, value] : settings) Line("set " + ReplayWord(name) + " " + (value.empty() ? "\"\"" : ReplayWord(value)));
}

void ReplayRecorder::Line(const std::string& text) {
  // Callers need no check of their own: before the file is open and after the recording has
  // finished, this does nothing.
  if (!out_.is_open() || finished_) return;
  FlushFrames();
  out_ << text << "\n";
}

// Writes the pending run of equal frame times as one line: three frames of the same time give the
// time and a 3, a single frame the time alone.
void ReplayRecorder::FlushFrames() {
  if (pendingCount_ == 0) return;
  out_ << "f " << ReplayNumber(pendingDt_);
  if (pendingCount_ > 1) out_ << " " << pendingCount_;
  out_ << "\n";
  pendingCount_ = 0;
}

void ReplayRecorder::BeforeFrame(float dt) {
  if (!out_.is_open() || finished_) return;
  const engine::Vec2 screen = Input::screenSize();
  if (screen.x != screenW_ || screen.y != screenH_) {
    screenW_ = screen.x;
    screenH_ = screen.y;
    Line("screen " + ReplayNumber(screenW_) + " " + ReplayNumber(screenH_));
  }
  // The comparison is exact on purpose, since a merged frame is written with the first one's time.
  // The count is tested too: once an event has flushed the run, an equal time starts a new one.
  if (pendingCount_ > 0 && dt == pendingDt_) {
    ++pendingCount_;
  } else {
    FlushFrames();
    pendingDt_ = dt;
    pendingCount_ = 1;
  }
  ++frames_;
}

void ReplayRecorder::AfterFrame() {
  // BeforeFrame has already counted this frame, so with 30 frames between checkpoints they fall
  // after frames 30, 60 and so on.
  if (!out_.is_open() || finished_ || frames_ % kCheckEvery != 0) return;
  Line("check " + std::to_string(frames_) + " " + TakeCheckpoint());
  lastCheck_ = frames_;
}

void ReplayRecorder::NoteLoad(const std::string& scene) { Line("load " + ReplayWord(scene)); }

void ReplayRecorder::NoteSetPref(const std::string& key, const std::string& kind, const std::string& value) {
  Line("set-pref " + ReplayWord(key) + " " + kind + " " + (value.empty() ? "\"\"" : ReplayWord(value)));
}

void ReplayRecorder::NoteChooseRace() { Line("choose-race"); }

void ReplayRecorder::FinishRun() {
  if (!out_.is_open() || finished_) return;
  // Skipped when AfterFrame has just checked this frame: a run of 60 frames gets no second check,
  // one of 65 gets a check at 65. With no frames at all lastCheck_ is still -1, so a check at 0 is
  // written.
  if (lastCheck_ != frames_) Line("check " + std::to_string(frames_) + " " + TakeCheckpoint());
  lastCheck_ = frames_;
}

void ReplayRecorder::FinishSettings() {
  if (!out_.is_open() || finished_) return;
  Input::SetListener(nullptr);
  Line("end " + std::to_string(frames_) + " " + std::to_string(Prefs::Keys().size()));
  out_ << PrefLines();
  finished_ = true;
  // Closed before the stream is tested, because a failed write of buffered data may show only now.
  out_.close();
  if (!out_) engine::Log::Error("record: could not finish writing ", path_);
  engine::Log::Info("record: ", frames_, " frames written to ", path_);
}

}  // namespace app
