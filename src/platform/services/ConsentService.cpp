/*
 * Decides whether the player must be asked for consent, and stores the answer. A successful
 * RequestInfoUpdate opens the way for LoadAndShowFormIfRequired, which calls the presenter and
 * holds the callback until FormClosed saves the choices. Callbacks go through the main-thread
 * queue.
 */
#include "platform/services/ConsentService.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/ServiceSettings.h"
#include "platform/storage/Prefs.h"

namespace engine {

ConsentService::ConsentService() = default;
ConsentService::~ConsentService() = default;

void ConsentService::RequestInfoUpdate(const ConsentRequestParameters& params, Done done) {
  const std::string mode = ServiceSettings::Get(kUpdateSetting, "ok");
  if (mode != "ok" && mode != "fail") {
    Log::Warn("setting ", kUpdateSetting, "=\"", mode, "\" is not ok or fail; the update succeeds");
  }
  const std::string error = mode == "fail" ? "the consent information could not be updated" : "";
  // The service may be destroyed before the queue runs, so the task holds a weak pointer and
  // checks it before touching any member.
  MainThreadQueue::Post([this, life = std::weak_ptr<bool>(alive_), done = std::move(done), error] {
    if (life.expired()) return;
    updated_ = error.empty();
    if (done) done(error);
  });
}

// One missing key is enough: a stored ads choice without an analytics choice still asks again.
bool ConsentService::formRequired() const { return !Prefs::HasKey(kAdsKey) || !Prefs::HasKey(kAnalyticsKey); }

void ConsentService::LoadAndShowFormIfRequired(Done done) {
  std::string error;
  if (!updated_) error = "the consent information has not been updated";
  else if (formShowing()) error = "the consent form is already showing";
  else if (formRequired() && !presenter_) error = "there is no consent form to show";
  if (!error.empty() || !formRequired()) {
    MainThreadQueue::Post([life = std::weak_ptr<bool>(alive_), done = std::move(done), error] {
      if (!life.expired() && done) done(error);
    });
    return;
  }
  // Set before the presenter runs, because a held callback is what marks the form as showing and
  // what FormClosed looks for.
  formDone_ = std::move(done);
  if (!presenter_()) {
    MainThreadQueue::Post([life = std::weak_ptr<bool>(alive_), done = std::move(formDone_)] {
      if (!life.expired() && done) done("the consent form could not be shown");
    });
    // A moved-from std::function has no guaranteed value; clearing it makes formShowing false
    // again.
    formDone_ = nullptr;
  }
}

void ConsentService::FormClosed(const ConsentChoices& choices) {
  if (!formDone_) return;
  Prefs::SetInt(kAdsKey, choices.personalisedAds ? 1 : 0);
  Prefs::SetInt(kAnalyticsKey, choices.analytics ? 1 : 0);
  MainThreadQueue::Post([life = std::weak_ptr<bool>(alive_), done = std::move(formDone_)] {
    if (!life.expired() && done) done("");
  });
  formDone_ = nullptr;
}

ConsentChoices ConsentService::StoredChoices() {
  // A missing choice reads as 0 and so as refused, unlike the true defaults of ConsentChoices.
  return ConsentChoices{Prefs::GetInt(kAdsKey, 0) == 1, Prefs::GetInt(kAnalyticsKey, 0) == 1};
}

}  // namespace engine
