/*
 * Forwards play, stop and volume calls to the sound table and its two audio sources, one for page
 * and theme music and one for effects. Awake fills in whichever of these parts were not set
 * beforehand, and a call that finds its part missing does nothing.
 */
#include "race/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void SoundManager::Awake() {
  // A table set beforehand is kept. Sounds::Get hands out one shared table, so a further manager
  // does not load the clips again.
  if (!m_SoundManager) m_SoundManager = Sounds::Get();
  if (!m_BGAudioSource) {
    auto* music = gameObject().AddComponent<engine::AudioSource>();
    music->music = true;
    music->loop = true;
    m_BGAudioSource = music;
  }
  if (!m_AudioSource) m_AudioSource = gameObject().AddComponent<engine::AudioSource>();
}

void SoundManager::OnEnable() {
  if (!Instance) Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void SoundManager::StopAllSounds() {
  // Needs all three parts, since both sources are passed by reference.
  if (m_SoundManager && m_BGAudioSource && m_AudioSource) m_SoundManager->StopAllSounds(*m_BGAudioSource, *m_AudioSource);
}

void SoundManager::PlayBG(e_PageType page, bool isLoop) {
  if (m_SoundManager && m_BGAudioSource) m_SoundManager->PlayBG(*m_BGAudioSource, page, isLoop);
}

void SoundManager::PlayThemeBG(int index, bool isLoop) {
  if (m_SoundManager && m_BGAudioSource) m_SoundManager->PlayThemeBG(*m_BGAudioSource, index, isLoop);
}

void SoundManager::Play(SoundEffect effect) {
  if (SoundManager* sound = Instance.get()) sound->PlaySound(static_cast<int>(effect));
}

void SoundManager::PlaySound(int number) {
  if (m_SoundManager && m_AudioSource) m_SoundManager->PlaySound(*m_AudioSource, number);
}

void SoundManager::SetMusicVolume(float v) {
  if (m_BGAudioSource) m_BGAudioSource->volume = v;
}

void SoundManager::SetSoundVolume(float v) {
  if (m_AudioSource) m_AudioSource->volume = v;
}
