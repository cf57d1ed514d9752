#pragma once
// A particle effect (crash burst, booster trail, sparkles, confetti). The
// simulation runs on the CPU in game time inside Update, so it behaves the
// same with or without a window; the renderer only reads `particles()` and
// draws each as a camera-facing quad.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct Particle {
  Vec3 position{0, 0, 0};  // world units (local to the emitter when !worldSpace)
  Vec3 velocity{0, 0, 0};  // units per second
  float age = 0;           // seconds lived
  float lifetime = 1;      // seconds it lives
  float size = 0.3f;       // start edge length in world units
  float spin = 0;          // degrees of the quad's roll, turning at spinSpeed
  float spinSpeed = 0;     // degrees per second
  Vec4 color{1, 1, 1, 1};  // start colour

  float life01() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component {
 public:
  enum class Shape { Sphere, Cone };     // where new particles head
  enum class Sprite { SoftDisc, Square, Star };
  enum class Blend { Alpha, Additive };

  // ---- emission ---------------------------------------------------------
  // Seconds of one emission cycle. Default 1.
  float duration = 1.0f;
  // Starts a new cycle when one ends (trails); otherwise emission ends. Default false.
  bool looping = false;
  // Plays whenever the object becomes active and the component enabled. Default true.
  bool playOnAwake = true;
  // Particles emitted at once at the start of each cycle. Default 20.
  int burstCount = 20;
  // Particles per second during a cycle. Default 0.
  float emissionRate = 0;
  // Live particles never exceed this. Default 400.
  int maxParticles = 400;

  // ---- each new particle -------------------------------------------------
  // Seconds a particle lives, drawn between the two. Defaults 0.6 .. 1.2.
  float startLifetimeMin = 0.6f, startLifetimeMax = 1.2f;
  // Initial speed in units per second, drawn between the two. Defaults 3 .. 6.
  float startSpeedMin = 3.0f, startSpeedMax = 6.0f;
  // Edge length in world units, drawn between the two. Defaults 0.2 .. 0.4.
  float startSizeMin = 0.2f, startSizeMax = 0.4f;
  // Colour, drawn between the two per particle. Default white.
  Vec4 startColorA{1, 1, 1, 1}, startColorB{1, 1, 1, 1};
  // Sphere: any direction; Cone: within coneAngle degrees of the emitter's forward.
  Shape shape = Shape::Sphere;
  float coneAngle = 25.0f;
  // New particles start this far from the emitter, in world units. Default 0.
  float shapeRadius = 0;
  // Roll speed range in degrees per second. Defaults -180 .. 180.
  float spinSpeedMin = -180.0f, spinSpeedMax = 180.0f;

  // ---- over each particle's life -------------------------------------------
  // Multiples of gravity (9.81 units/s^2 down). Default 0.
  float gravityModifier = 0;
  // Fraction of the velocity lost per second. Default 0.
  float drag = 0;
  // Size at the end of life as a multiple of the start size. Default 0.2.
  float endSizeFactor = 0.2f;
  // Colour multiplier at the end of life (the alpha fades out). Default white, alpha 0.
  Vec4 endColor{1, 1, 1, 0};
  // Particles stay where they were emitted (true) or move with the emitter. Default true.
  bool worldSpace = true;
  // Runs on unscaled time (effects over a paused game). Default false.
  bool useUnscaledTime = false;

  // ---- look -----------------------------------------------------------------
  Sprite sprite = Sprite::SoftDisc;
  Blend blend = Blend::Alpha;

  // Seed of this effect's own random draws (effects never disturb the game's
  // random sequence). Default 1.
  std::uint32_t seed = 1;

  // Starts a cycle from the beginning (a burst now); live particles stay.
  void Play();
  // Ends emission. With clear, the live particles vanish too; otherwise they live out.
  void Stop(bool clear = false);
  // Removes the live particles; emission goes on if playing.
  void Clear();
  // Emits n particles at once.
  void Emit(int n);
  // From Play until Stop, or until a non-looping cycle has ended and its
  // last particle died.
  bool isPlaying() const { return playing_; }
  // Within a cycle and not stopped.
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the effect by dt seconds (Update does this with the frame time).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Draw(float lo, float hi);
  Vec3 DrawDirection();
  void EmitOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  std::uint32_t rng_ = 0;
};

}  // namespace engine
