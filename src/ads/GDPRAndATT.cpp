/*
 * Runs the launch consent step as a chain of callbacks that ends in a delayed start of the ads.
 * Start enters the chain, ConsentWait either passes straight through on a stored consent or asks
 * for the form, and both ways meet in OnGDPRConsentGiven. Several delayed starts may be pending
 * together, and they share one flag so that a single one acts.
 */
#include "ads/GDPRAndATT.h"

#include "ads/AD_Wrapper.h"
#include "ads/ConsentForm.h"
#include "platform/core/Log.h"
#include "platform/services/ConsentService.h"
#include "platform/storage/Prefs.h"

using engine::Log;
using engine::Prefs;

GDPRAndATT::GDPRAndATT() : consent_(std::make_unique<engine::ConsentService>()) {}
GDPRAndATT::~GDPRAndATT() = default;

void GDPRAndATT::Awake() {
  if (!Instance) Instance = this;
  // Set in Awake so that the presenter is in place before Start can lead to a form.
  consent_->SetPresenter([] { return ConsentForm::Present(); });
}

void GDPRAndATT::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void GDPRAndATT::Start() {
  if (firstLoadOption == FirstLoadOption::ATT) {
    // The tracking request does nothing on this platform, so this order never reaches the consent form.
    RequestATTTrackingAuthorization([self = engine::Ref<GDPRAndATT>(this)] {
      if (self) self->OnATTConsentGiven();
    });
  } else {
    InitializeGDPR([self = engine::Ref<GDPRAndATT>(this)] {
      if (self) self->OnGDPRConsentGiven();
    });
  }
  if (!use_AdsFlowControl) StartRoutine(DelayedAdsStart(3.0f));
}

void GDPRAndATT::InitializeGDPR(std::function<void()> complete) { StartRoutine(ConsentWait(std::move(complete))); }

engine::Routine GDPRAndATT::ConsentWait(std::function<void()> complete) {
  co_await engine::NextFrame();
  if (CheckGDPRConsent()) {
    if (complete) complete();
    co_return;
  }
  // The complete callback is not used on this path; a form that closes without error continues
  // through SetGDPRConsent instead.
  ShowGDPRConsentPopup();
}

bool GDPRAndATT::CheckGDPRConsent() const { return Prefs::GetInt(kConsentKey, 0) == 1; }

void GDPRAndATT::ShowGDPRConsentPopup() {
  engine::ConsentRequestParameters params{.debugGeography = "EEA", .testDeviceHashedIds = {"TEST-DEVICE-HASHED-ID"}};
  // The answer may come after this component is gone, so each callback holds a Ref and tests it
  // before use.
  consent_->RequestInfoUpdate(params, [self = engine::Ref<GDPRAndATT>(this)](const std::string& error) {
    if (!self) return;
    if (!error.empty()) {
      Log::Warn("consent: ", error, "; the form will be asked for at the next launch");
      return;
    }
    self->consent_->LoadAndShowFormIfRequired([self](const std::string& formError) {
      if (!self) return;
      if (!formError.empty()) {
        Log::Warn("consent: the consent form failed: ", formError);
        return;
      }
      self->SetGDPRConsent(true);
    });
  });
}

void GDPRAndATT::SetGDPRConsent(bool accept) {
  Prefs::SetInt(kConsentKey, accept ? 1 : 0);
  OnGDPRConsentGiven();
}

void GDPRAndATT::OnGDPRConsentGiven() {
  if (firstLoadOption == FirstLoadOption::GDPR) {
    RequestATTTrackingAuthorization([self = engine::Ref<GDPRAndATT>(this)] {
      if (self) self->OnATTConsentGiven();
    });
  } else {
    Log::Info("consent: done");
  }
  StartRoutine(DelayedAdsStart(1.0f));
}

void GDPRAndATT::OnATTConsentGiven() {
  if (firstLoadOption == FirstLoadOption::ATT) {
    InitializeGDPR([self = engine::Ref<GDPRAndATT>(this)] {
      if (self) self->OnGDPRConsentGiven();
    });
  } else {
    Log::Info("consent: done");
  }
  StartRoutine(DelayedAdsStart(1.0f));
}

engine::Routine GDPRAndATT::DelayedAdsStart(float seconds) {
  co_await engine::Wait(seconds);
  // Tested after the wait, because another start may have finished meanwhile. If consent ends at
  // 0.5 s, its timer starts the ads at 1.5 s, and the 3 s timer then finds the flag set and stops.
  if (isInitializationDone) co_return;
  isInitializationDone = true;
  InitializeAdvertiser();
}

void GDPRAndATT::InitializeAdvertiser() {
  if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->InitializeADS();
}
