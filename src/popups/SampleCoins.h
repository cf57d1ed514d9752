#pragma once
// The sample game's wallet ("MyCoins", 100 on a fresh store) and the level
// its race page plays (process-wide, 0 at start).
#include <string>

namespace sample {

int MyCoins();
void AddMyCoins(int value);
// "Coins:" followed by the wallet.
std::string CoinsText();
// Loads a scene by name; logs when there is none.
void Load(const std::string& scene);
void ReloadActive();

}  // namespace sample
