/*
 * Simulates particles on the CPU, with a private random generator feeding each new one. Play, Emit
 * and Simulate all add particles through EmitOne, which enforces the cap. Each Update ages, moves
 * and removes particles before it emits, then leaves the update list once nothing is emitting or
 * alive; Play and Emit put the component back on it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

static constexpr float kGravity = 9.81f;

// The top 24 bits give a fraction from 0 up to but not including 1 that a float holds exactly: a
// fraction of 0.5 between 3 and 6 gives 4.5. Zero state would stay zero for ever, so it means
// unseeded; a seed changed after the first draw has no effect.
float ParticleSystem::Draw(float lo, float hi) {
  // xorshift32: cheap, and private to this effect.
  if (rng_ == 0) rng_ = seed ? seed : 1u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  const float u = static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * u;
}

Vec3 ParticleSystem::DrawDirection() {
  if (shape == Shape::Cone) {
    const float maxAngle = std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
    const float cosA = std::cos(maxAngle);
    // Drawing z evenly, not the angle, spreads directions evenly over the cap: a cone angle of 60
    // draws z from 0.5 to 1.
    const float z = Draw(cosA, 1.0f);
    const float phi = Draw(0.0f, 2.0f * kPi);
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {s * std::cos(phi), s * std::sin(phi), z};
  }
  const float z = Draw(-1.0f, 1.0f);
  const float phi = Draw(0.0f, 2.0f * kPi);
  const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {s * std::cos(phi), s * std::sin(phi), z};
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  const Vec3 localDir = DrawDirection();
  // World-space particles start at the emitter's pose; local ones in its own axes.
  const Vec3 dir = worldSpace ? transform().rotation() * localDir : localDir;
  const Vec3 origin = worldSpace ? transform().position() : Vec3(0);
  p.position = origin + dir * shapeRadius;
  p.velocity = dir * Draw(startSpeedMin, startSpeedMax);
  p.lifetime = std::max(1e-3f, Draw(startLifetimeMin, startLifetimeMax));
  p.size = Draw(startSizeMin, startSizeMax);
  p.color = glm::mix(startColorA, startColorB, Draw(0.0f, 1.0f));
  p.spin = Draw(0.0f, 360.0f);
  p.spinSpeed = Draw(spinSpeedMin, spinSpeedMax);
  particles_.push_back(p);
}

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n; ++i) EmitOne();
  if (n > 0) {
    // Leaves emitting_ alone, so particles emitted by hand start no cycle.
    playing_ = true;
    SetRunsUpdate(true);
  }
}

void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  for (int i = 0; i < burstCount; ++i) EmitOne();
  SetRunsUpdate(true);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move the live particles.
  const Vec3 gravity(0, -kGravity * gravityModifier, 0);
  // Clamped so that strong drag or a long step stops a particle instead of reversing it.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.spin += p.spinSpeed * dt;
  }
  // Removing the dead first frees room under maxParticles for this step's new ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // Emit over the cycle; a looping effect bursts again at each new cycle.
  if (emitting_) {
    cycleTime_ += dt;
    // Carries the fraction over: 30 per second at 0.05 s gives 1.5, so one now and two next step.
    emitCarry_ += emissionRate * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne();
    if (cycleTime_ >= duration) {
      if (looping) {
        // Keeps the overshoot, 1.02 becoming 0.02 for a duration of 1. A step longer than several
        // cycles still bursts once.
        cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
        for (int i = 0; i < burstCount; ++i) EmitOne();
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) {
    Play();
  } else {
    SetRunsUpdate(emitting_ || !particles_.empty());
  }
}

void ParticleSystem::OnDisable() { Stop(true); }

// An effect with nothing left to emit or move leaves the frame's Update
// calls until it plays again: most of a race's effects wait most of the time.
void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  if (!emitting_ && particles_.empty()) SetRunsUpdate(false);
}

}  // namespace engine
