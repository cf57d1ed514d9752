#pragma once
// A running engine with the null audio back end and one scene to put sound
// sources in; each test gets a fresh one.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace audio_test {

// A quiet 440 Hz tone of `seconds` at 22050 Hz.
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, double seconds) {
  std::vector<std::int16_t> samples(static_cast<size_t>(seconds * 22050 + 0.5));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * 440 * i / 22050.0));
  return engine::AudioClip::FromSamples(name, std::move(samples), 22050);
}

class HeadlessGame {
 public:
  HeadlessGame() {
    engine::Audio::Init(true);
    engine::Audio::AttachTo(engine_);
    engine_.scenes().Register("Sound", [](engine::Scene&) {});
    engine_.scenes().LoadImmediately("Sound");
  }
  ~HeadlessGame() {
    engine_.Shutdown();
    engine::Audio::SetPaused(false);
    engine::Audio::Shutdown();
  }

  engine::AudioSource* AddSource(const std::string& name, std::shared_ptr<engine::AudioClip> clip = nullptr) {
    auto* go = engine_.scenes().GetActiveScene().CreateObject(name);
    auto* src = go->AddComponent<engine::AudioSource>();
    src->clip = std::move(clip);
    return src;
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_.Frame(dt);
  }
  engine::Engine& engine() { return engine_; }

 private:
  engine::Engine engine_;
};

}  // namespace audio_test
