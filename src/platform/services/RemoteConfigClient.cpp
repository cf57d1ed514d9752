/*
 * Fetches a set of true/false switches over HTTP and answers lookups from the last accepted set.
 * SignInAnonymously loads or creates the installation id that Fetch sends as a header, so it
 * should have answered before the first Fetch. A reply passes through LoadDocument and Parse, and
 * only a fully valid document replaces the stored values. Queued tasks and HTTP replies hold a
 * weak pointer to the client and do nothing once it is gone.
 */
#include "platform/services/RemoteConfigClient.h"

#include <algorithm>
#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/net/Http.h"
#include "platform/net/ServiceSettings.h"
#include "platform/storage/Prefs.h"

namespace engine {
namespace {

// Exactly 32 lowercase hex digits; a saved id with a capital letter or another length is replaced
// by a new one at sign-in.
bool LooksLikeId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Drawn from the game's seed: a recorded run's sign-in stores the same id when replayed.
std::string NewInstallationId() {
  std::mt19937_64 random{Random::SeedFor("installation-id")};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id.push_back(kHex[random() & 15u]);
  return id;
}

}  // namespace

RemoteConfigClient::RemoteConfigClient() = default;

double RemoteConfigClient::TotalSeconds() {
  // Out-of-range settings are pulled to the nearest limit: 0 gives 0.1 seconds and 500 gives 60.
  return std::clamp<double>(ServiceSettings::GetFloat(kTimeoutSetting, static_cast<float>(kTotalSeconds)), 0.1, 60.0);
}

bool RemoteConfigClient::configured() { return !ServiceSettings::Get(kUrlSetting, "").empty(); }
RemoteConfigClient::~RemoteConfigClient() = default;

void RemoteConfigClient::Initialize(std::function<void(bool)> done) {
  MainThreadQueue::Post([this, life = std::weak_ptr<bool>(alive_), done = std::move(done)] {
    if (life.expired()) return;
    initialized_ = true;
    if (done) done(true);
  });
}

void RemoteConfigClient::SignInAnonymously(std::function<void(bool)> done) {
  MainThreadQueue::Post([this, life = std::weak_ptr<bool>(alive_), done = std::move(done)] {
    if (life.expired()) return;
    std::string id = Prefs::GetString(kInstallationIdKey);
    if (!LooksLikeId(id)) {
      id = NewInstallationId();
      Prefs::SetString(kInstallationIdKey, id);
    }
    // Set when the queue runs the task, so isSignedIn stays false right after the call.
    installationId_ = id;
    if (done) done(true);
  });
}

// Works on a local map and hands it over only at the end, so a refusal leaves values untouched:
// {"a": true, "b": 1} is refused because of b, and a is not taken either. An empty object is valid
// and gives an empty map.
std::string RemoteConfigClient::Parse(const std::string& body, std::map<std::string, bool, std::less<>>& values) {
  if (body.size() > kMaxBytes) return "the configuration is longer than " + std::to_string(kMaxBytes) + " bytes";
  const auto j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) return "the configuration is not JSON";
  if (!j.is_object()) return "the configuration is not a JSON object";
  std::map<std::string, bool, std::less<>> parsed;
  for (const auto& [key, value] : j.items()) {
    if (!value.is_boolean()) return "the configuration key \"" + key + "\" is not true or false";
    parsed[key] = value.get<bool>();
  }
  values = std::move(parsed);
  return "";
}

std::string RemoteConfigClient::LoadDocument(const std::string& body) {
  std::map<std::string, bool, std::less<>> values;
  const std::string problem = Parse(body, values);
  // Replaces the whole map rather than merging, so a key absent from the new document goes back to
  // the caller's fallback.
  if (problem.empty()) values_ = std::move(values);
  return problem;
}

void RemoteConfigClient::Fetch(std::function<void(const FetchResponse&)> done) {
  // Shared by each outcome of the fetch. The completion handler is looked up when the answer
  // arrives, so one set or cleared during the fetch counts.
  auto answer = [this, life = std::weak_ptr<bool>(alive_), done = std::move(done)](const FetchResponse& r) {
    if (life.expired()) return;
    if (fetchCompleted_) fetchCompleted_(r);
    if (done) done(r);
  };
  const std::string url = ServiceSettings::Get(kUrlSetting, "");
  if (url.empty()) {
    MainThreadQueue::Post([answer] {
      answer(FetchResponse{FetchStatus::NotConfigured, "no configuration address is set (remote_config_url)"});
    });
    return;
  }
  // Connecting may not outlast the whole fetch: a total of 1 second also cuts the connect wait to
  // 1, while the default 8 leaves it at 3.
  HttpRequest request{.url = url,
                      .headers = {"X-Installation-Id: " + installationId_, "Accept: application/json"},
                      .connectTimeoutSeconds = std::min<double>(kConnectSeconds, TotalSeconds()),
                      .totalTimeoutSeconds = TotalSeconds(),
                      .maxBytes = kMaxBytes};
  Http::Get(std::move(request), [this, life = std::weak_ptr<bool>(alive_), answer](const HttpResult& r) {
    // The check inside answer would come too late here, since LoadDocument writes to the client
    // first.
    if (life.expired()) return;
    if (!r.ok()) {
      answer(FetchResponse{FetchStatus::Failed, std::string(HttpStatusName(r.status)) + ": " + r.error});
      return;
    }
    // Stored before answering, so the callbacks already read the new values.
    const std::string problem = LoadDocument(r.body);
    if (!problem.empty()) {
      answer(FetchResponse{FetchStatus::Failed, problem});
      return;
    }
    answer(FetchResponse{FetchStatus::Ok, ""});
  });
}

// The map's std::less<> lets find take the string_view directly, without building a std::string.
bool RemoteConfigClient::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool RemoteConfigClient::GetBool(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  // The fallback is for absent keys only; a key fetched as false gives false even when the
  // fallback is true.
  return it == values_.end() ? fallback : it->second;
}

}  // namespace engine
