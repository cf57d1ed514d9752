#pragma once
// A text timer: counts seconds down to 0 or up from a start above 0, and
// writes them in one of five formats.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

class TimerHandler : public engine::Component {
 public:
  // Stored as ints in scene data: never renumber.
  enum class e_TimeType : int { Increment = 0, Decrement = 1 };
  enum class e_TimeFormat : int { SS = 0, SS_MS = 1, MM_SS = 2, MM_SS_MS = 3, Auto = 4 };

  // The live timer; the last one created wins.
  static inline engine::Ref<TimerHandler> _instance;

  engine::Ref<engine::Text> Text_Timer;          // where the time is written
  float TimeInSec = 0;                           // seconds shown; a count-up has to start above 0
  float mf_ElapsedTime = 0;                      // seconds the timer has run
  e_TimeType m_TimeType = e_TimeType::Decrement;
  e_TimeFormat m_TimeFormat = e_TimeFormat::MM_SS;
  int min = 0, Sec = 0, MilliSec = 0;            // fields of the last text written
  bool TimerCanRun = false;

  void Awake() override;
  void Update() override;

  void TimerDec();
  void TimerInc();
  void Update_TimeText();

  // The text for t seconds: minutes and seconds of t rounded up, hundredths
  // of the milliseconds rounded up (not zero-padded).
  static std::string FormatTime(float t, e_TimeFormat format);

 private:
  void Advance(float dt);
};
