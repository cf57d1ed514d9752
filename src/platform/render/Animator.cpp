/*
 * Plays one procedural motion at a time and lays its pose over the transform. SetTrigger or the
 * idle motion sets the playing name through Start; Advance looks it up, moves the clock and hands
 * the sampled pose to ApplyOffset. The last offset and the values written are kept, so that the
 * next ApplyOffset or RemoveOffset takes back only this animator's share.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

// Built on the first call, so a motion registered during static initialisation still finds the
// built-ins in place.
static std::map<std::string, Motion>& SharedMotions() {
  static std::map<std::string, Motion> motions = [] {
    std::map<std::string, Motion> m;
    // Camera shake: fast jitter that dies out; deterministic so runs repeat.
    m["Shake"] = {0.3f, false, [](float t, float a) {
                    // Falls from 1 to 0 over the motion: at t = 0.15 it is 0.5, so with amplitude
                    // 1 x and y stay within 0.06.
                    const float fade = 1.0f - t / 0.3f;
                    MotionPose p;
                    p.position = Vec3(std::sin(t * 97.0f), std::sin(t * 83.0f + 1.3f),
                                      std::sin(t * 71.0f + 2.1f) * 0.5f) *
                                 (0.12f * a * fade);
                    return p;
                  }};
    // Pop: grows quickly, settles back with a small overshoot.
    m["Punch"] = {0.35f, false, [](float t, float a) {
                    const float u = t / 0.35f;
                    MotionPose p;
                    // With amplitude 1 the scale is 1.1875 at u = 0.25, 1 at u = 0.5 and 0.9375 at
                    // u = 0.75.
                    p.scale = Vec3(1.0f + 0.25f * a * std::sin(u * kPi * 2.0f) * (1.0f - u));
                    return p;
                  }};
    m["Bob"] = {1.0f, true, [](float t, float a) {
                  MotionPose p;
                  // One whole sine per 1 s duration, so the loop restarts without a jump.
                  p.position.y = 0.05f * a * std::sin(t * 2.0f * kPi);
                  p.euler.z = 4.0f * a * std::sin(t * 2.0f * kPi + 0.8f);
                  return p;
                }};
    return m;
  }();
  return motions;
}

void Animator::RegisterMotion(const std::string& name, Motion motion) {
  SharedMotions()[name] = std::move(motion);
}

const Motion* Animator::FindSharedMotion(const std::string& name) {
  auto& m = SharedMotions();
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

const Motion* Animator::Lookup(const std::string& name) const {
  if (auto it = own_.find(name); it != own_.end()) return &it->second;
  return FindSharedMotion(name);
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

void Animator::SetTrigger(const std::string& name) {
  lastTrigger_ = name;
  ++counts_[name];
  // A disabled animator records but does not move, as it would not animate.
  if (isActiveAndEnabled() && Lookup(name)) Start(name);
}

// Leaves a running motion's offset in place; the next ApplyOffset strips it before adding the new
// one.
void Animator::Start(const std::string& name) {
  playing_ = name;
  elapsed_ = 0;
}

void Animator::OnEnable() {
  // Without motions (headless) there is nothing to do each frame.
  SetRunsUpdate(playMotions);
  if (playing_.empty() && !idleMotion.empty() && Lookup(idleMotion)) Start(idleMotion);
}

void Animator::OnDisable() {
  RemoveOffset();
  playing_.clear();
  elapsed_ = 0;
}

void Animator::Update() {
  if (playMotions) Advance(Time::deltaTime());
}

void Animator::Advance(float dt) {
  if (playing_.empty()) return;
  const Motion* m = Lookup(playing_);
  if (!m || !m->pose) {
    RemoveOffset();
    playing_.clear();
    return;
  }
  elapsed_ += dt * speed;
  // Tested before sampling, so a one-shot pose is not asked for a time past its end, where Shake's
  // fade would turn negative.
  if (elapsed_ >= m->duration && !m->loop) {
    RemoveOffset();
    playing_.clear();
    if (!idleMotion.empty() && Lookup(idleMotion)) Start(idleMotion);
    return;
  }
  // 2.3 s into a 1 s loop samples t = 0.3; the duration check keeps a zero out of fmod.
  const float t = m->loop && m->duration > 0 ? std::fmod(elapsed_, m->duration) : elapsed_;
  ApplyOffset(m->pose(t, amplitude));
}

// Rest pose = what is in the transform now, minus this animator's last
// offset unless other code has written the transform since.
void Animator::ApplyOffset(const MotionPose& pose) {
  Transform& tr = transform();
  Vec3 restPos = tr.localPosition();
  Quat restRot = tr.localRotation();
  Vec3 restScale = tr.localScale();
  // Exact equality marks a value as untouched: rest x 5 with offset 0.1 reads back as 5.1 and
  // gives 5 again, while a 7 set by other code becomes the new rest. Position, rotation and scale
  // are judged separately.
  if (hasOffset_) {
    if (restPos == writtenPosition_) restPos -= applied_.position;
    if (restRot == writtenRotation_) restRot = restRot * glm::inverse(Euler(applied_.euler));
    if (restScale == writtenScale_) restScale /= applied_.scale;
  }
  writtenPosition_ = restPos + pose.position;
  writtenRotation_ = glm::normalize(restRot * Euler(pose.euler));
  writtenScale_ = restScale * pose.scale;
  tr.SetLocalPosition(writtenPosition_);
  tr.SetLocalRotation(writtenRotation_);
  tr.SetLocalScale(writtenScale_);
  // SetLocalRotation normalises; keep what the transform really holds.
  writtenRotation_ = tr.localRotation();
  applied_ = pose;
  hasOffset_ = true;
}

void Animator::RemoveOffset() {
  if (!hasOffset_) return;
  Transform& tr = transform();
  // A channel that other code has written since keeps that newer value.
  if (tr.localPosition() == writtenPosition_) tr.SetLocalPosition(writtenPosition_ - applied_.position);
  if (tr.localRotation() == writtenRotation_) {
    tr.SetLocalRotation(writtenRotation_ * glm::inverse(Euler(applied_.euler)));
  }
  if (tr.localScale() == writtenScale_) tr.SetLocalScale(writtenScale_ / applied_.scale);
  applied_ = MotionPose{};
  hasOffset_ = false;
}

}  // namespace engine

