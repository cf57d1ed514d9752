#pragma once
// The consent step at launch: it asks the consent service for an update of
// the consent information, shows the consent form while "GDPRConsent" is not
// 1, remembers that the step is done ("GDPRConsent" = 1 once the form closes
// without error, whatever the player chose) and then starts the ads 1 s later
// (AD_Wrapper::InitializeADS). Nothing loads or shows an ad before that. With
// use_AdsFlowControl off the ads also start 3 s after launch whatever the form
// does; isInitializationDone makes the start happen once. ATT, the iOS
// tracking request, does nothing in this build.
//
// A failed update or form is logged; "GDPRConsent" stays 0 and the next
// launch asks again.
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class ConsentService;
}

class GDPRAndATT : public engine::Component {
 public:
  enum class FirstLoadOption : int { GDPR = 0, ATT = 1 };
  static constexpr const char* kConsentKey = "GDPRConsent";
  static inline engine::Ref<GDPRAndATT> Instance;

  // Ads start only after the consent step (true); false: also 3 s after launch.
  bool use_AdsFlowControl = true;
  FirstLoadOption firstLoadOption = FirstLoadOption::GDPR;
  // The ads have been started.
  bool isInitializationDone = false;

  GDPRAndATT();
  ~GDPRAndATT() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeGDPR(std::function<void()> complete);
  bool CheckGDPRConsent() const;
  void ShowGDPRConsentPopup();
  void SetGDPRConsent(bool accept);
  void OnGDPRConsentGiven();
  void InitializeATT(std::function<void()> complete) {}
  void RequestATTTrackingAuthorization(std::function<void()> complete) {}
  void OnATTConsentGiven();
  // Starts the ads (AD_Wrapper::InitializeADS). Virtual so that a test can
  // stand in for the ad start.
  virtual void InitializeAdvertiser();

  engine::ConsentService& consent() { return *consent_; }

 private:
  engine::Routine ConsentWait(std::function<void()> complete);
  engine::Routine DelayedAdsStart(float seconds);

  std::unique_ptr<engine::ConsentService> consent_;
};
