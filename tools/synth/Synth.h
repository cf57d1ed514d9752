#pragma once
// Small synthesiser for the game's sound effects and music loops: mono
// float buffers at 22050 Hz, a few oscillators, envelopes, filters and
// instruments, and a 16-bit WAV writer. Deterministic: the same build
// writes the same files.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A mono sound. A looping sound wraps: what is mixed past its end comes
// back in at its start, so the loop joins without a seam.
struct Sound {
  std::vector<float> samples;
  bool loops = false;

  static Sound Silence(double seconds, bool loops = false);
  double seconds() const { return static_cast<double>(samples.size()) / kRate; }
  // Mixes `part` in starting at `atSeconds`, scaled by `gain`.
  void Mix(const std::vector<float>& part, double atSeconds, float gain = 1.0f);
};

// Frequency of a MIDI note (69 = A4 = 440 Hz).
double NoteHz(double midiNote);

// ---- sources --------------------------------------------------------------
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();  // -1..1
 private:
  std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw };

// A band-limited oscillator (polyBLEP edges on square and saw).
class Oscillator {
 public:
  Oscillator(Wave wave, double hz, double pulseWidth = 0.5) : wave_(wave), hz_(hz), width_(pulseWidth) {}
  void SetHz(double hz) { hz_ = hz; }
  float Next();

 private:
  Wave wave_;
  double hz_;
  double width_;
  double phase_ = 0;
};

// ---- shaping --------------------------------------------------------------
// Attack, decay to sustain, hold for `gateSeconds`, release: the level at time t.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
  double At(double t, double gateSeconds) const;
  double Length(double gateSeconds) const { return gateSeconds + release; }
};

// Biquad filter (the usual cookbook forms).
class Filter {
 public:
  static Filter LowPass(double hz, double q = 0.707);
  static Filter HighPass(double hz, double q = 0.707);
  static Filter BandPass(double hz, double q);
  float Process(float x);
  // Moves a low-pass cutoff while running (for sweeps).
  void SetLowPass(double hz, double q = 0.707);
  void SetBandPass(double hz, double q);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// ---- instruments: one note each, as samples starting at the note's onset ----
std::vector<float> Pluck(double hz, double seconds, double brightness = 1.0, std::uint32_t seed = 1);
std::vector<float> Bell(double hz, double seconds, double ratio = 3.5, double index = 2.0);
std::vector<float> Pad(double hz, double seconds, double cutoffHz = 1800);
std::vector<float> Bass(double hz, double seconds, Wave wave = Wave::Saw, double cutoffHz = 700);
std::vector<float> Marimba(double hz, double seconds);
std::vector<float> Chip(double hz, double seconds, double pulseWidth = 0.25, double vibratoHz = 0);
std::vector<float> Brass(double hz, double seconds, double cutoffHz = 1600);
std::vector<float> Kick(double seconds = 0.35, double topHz = 150, double bottomHz = 45);
std::vector<float> Snare(std::uint32_t seed, double seconds = 0.18);
std::vector<float> HiHat(std::uint32_t seed, double seconds = 0.05);
std::vector<float> Tom(double hz, double seconds = 0.3);
std::vector<float> Shaker(std::uint32_t seed, double seconds = 0.08);

// ---- whole-sound processing -----------------------------------------------
// Feedback echo; on a looping sound the echoes wrap around the loop.
void Echo(Sound& s, double delaySeconds, float feedback, float mix);
// Scales so that the loudest sample is `peak` (0..1).
void Normalize(Sound& s, float peak);
// Scales to an average loudness of `rmsDb` (dB below full scale), or less
// where that would push the loudest sample past `peak`; so that sounds of
// one kind play about equally loud.
void Level(Sound& s, double rmsDb, float peak);
// Short fades at both ends of a sound that does not loop, so it starts and
// ends at rest.
void FadeEnds(Sound& s, double inSeconds = 0.002, double outSeconds = 0.02);

// 16-bit mono PCM at kRate. False when the file cannot be written.
bool WriteWav(const std::string& path, const Sound& s);

}  // namespace synth
