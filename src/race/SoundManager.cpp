#include "race/SoundManager.h"

void SoundManager::PlaySound(int) {}
void SoundManager::PlayThemeBG(int, bool) {}
void SoundManager::SetMusicVolume(float) {}
void SoundManager::SetSoundVolume(float) {}
