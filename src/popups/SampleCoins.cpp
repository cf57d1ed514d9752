/*
 * Keeps the sample wallet in the saved preferences and passes scene changes to the engine.
 */
#include "popups/SampleCoins.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"

namespace sample {

int MyCoins() { return engine::Prefs::GetInt("MyCoins", 100); }
// Reads, adds and writes back: on a fresh store, adding 50 saves 100 + 50 = 150.
void AddMyCoins(int value) { engine::Prefs::SetInt("MyCoins", MyCoins() + value); }
std::string CoinsText() { return "Coins:" + std::to_string(MyCoins()); }

void Load(const std::string& scene) {
  if (!engine::Engine::Get().scenes().LoadScene(scene)) engine::Log::Warn("samples: there is no scene named ", scene);
}

void ReloadActive() { Load(engine::Engine::Get().scenes().GetActiveScene().name()); }

}  // namespace sample
