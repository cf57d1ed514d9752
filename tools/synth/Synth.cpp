/*
 * Computes mono sound in memory and stores it as a 16-bit WAV file. An instrument function returns
 * the samples of one note, Sound::Mix adds them to a longer Sound at a given time, and Echo,
 * Level, Normalize and FadeEnds then work on the whole before WriteWav saves it. Oscillator, Noise
 * and Filter carry state from sample to sample, so each note builds its own and steps them once
 * per sample, in order. Sums may pass full scale until they are levelled, as clamping happens only
 * in WriteWav. Noise depends on its seed alone, so equal calls give equal samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {

namespace {

// Rounds off a jump of height 2 at phase 0 to reduce aliasing. `t` is the phase from 0 to 1 and
// `dt` the phase step per sample, so only samples within one step of the jump change. At t = 0 it
// gives -1, which turns the saw's raw -1 into 0, the middle of its jump.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Rounds to the nearest sample and turns negative times into an empty buffer.
size_t Samples(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate + 0.5); }

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine:
// 0x12345678 goes out as 78 56 34 12.
void PutU32(std::ofstream& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::ofstream& o, std::uint16_t v) {
  o.put(static_cast<char>(v & 0xff));
  o.put(static_cast<char>(v >> 8));
}

}  // namespace

Sound Sound::Silence(double seconds, bool loops) {
  Sound s;
  s.samples.assign(Samples(seconds), 0.0f);
  s.loops = loops;
  return s;
}

void Sound::Mix(const std::vector<float>& part, double atSeconds, float gain) {
  // Also guards the modulo below against division by zero.
  if (samples.empty()) return;
  // Signed, so that a part starting before time zero has negative indices rather than huge ones.
  const long long n = static_cast<long long>(samples.size());
  long long start = static_cast<long long>(std::llround(atSeconds * kRate));
  for (size_t i = 0; i < part.size(); ++i) {
    long long idx = start + static_cast<long long>(i);
    if (loops) {
      idx %= n;
      // In C++ the remainder keeps the sign of the left side: with n = 100, index -5 stays -5 and
      // needs + n to become 95.
      if (idx < 0) idx += n;
    } else if (idx < 0 || idx >= n) {
      // Without looping, samples before the start or past the end are dropped and the rest of the
      // part still sounds.
      continue;
    }
    samples[static_cast<size_t>(idx)] += part[i] * gain;
  }
}

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 and 60 about 261.6.
double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

float Noise::Next() {
  // xorshift32: fast, and the same numbers on every machine.
  state_ ^= state_ << 13;
  // The state must never be zero, since shifts and xors would keep it there; from any other value
  // it cannot reach zero.
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Scales the 32-bit state to about -1 to 1: 3221225472 / 2147483648 - 1 = 0.5.
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

float Oscillator::Next() {
  const double dt = hz_ / kRate;
  double v = 0;
  switch (wave_) {
    case Wave::Sine: v = std::sin(2 * kPi * phase_); break;
    // A triangle has corners but no jumps, so it needs no PolyBlep.
    case Wave::Triangle: v = 1.0 - 4.0 * std::fabs(phase_ - 0.5); break;
    case Wave::Saw: v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt); break;
    case Wave::Square: {
      // The wave jumps up at phase 0 and down at `width_`, and each edge gets its own correction;
      // the fmod moves the falling edge to 0 for PolyBlep. With a width of 0.125 the mean is
      // -0.75, so after it is removed the levels are 1.75 and -0.25, beyond the range of the other
      // waves.
      v = phase_ < width_ ? 1.0 : -1.0;
      v += PolyBlep(phase_, dt);
      v -= PolyBlep(std::fmod(phase_ + 1.0 - width_, 1.0), dt);
      // A narrow pulse is mostly low; taking its mean out keeps it centred.
      v -= 2.0 * width_ - 1.0;
      break;
    }
  }
  phase_ += dt;
  // PolyBlep and the width test need a phase in 0 to 1, and wrapping it also keeps precision over
  // long notes.
  phase_ -= std::floor(phase_);
  return static_cast<float>(v);
}

// Gives the level `t` seconds into a note that is let go at `gate`. It is computed afresh from the
// time, so it can be asked in any order.
double Adsr::At(double t, double gate) const {
  auto held = [&](double u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  if (release <= 0 || t >= gate + release) return 0;
  // The release starts from the level reached at the gate, so a very short note does not jump:
  // with an attack of 0.03 and a gate of 0.015 it falls from 0.5.
  return held(gate) * (1.0 - (t - gate) / release);
}

Filter Filter::LowPass(double hz, double q) {
  Filter f;
  f.SetLowPass(hz, q);
  return f;
}

Filter Filter::HighPass(double hz, double q) {
  Filter f;
  // The cutoff stays under half the sample rate, where these formulas stop being valid. `q` must
  // be above zero.
  double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  double a0 = 1 + alpha;
  // All coefficients are divided by a0 here, so Process needs no division.
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = (1 + c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Filter Filter::BandPass(double hz, double q) {
  Filter f;
  f.SetBandPass(hz, q);
  return f;
}

// Replaces only the coefficients and leaves the past samples alone, so instruments can sweep the
// cutoff while a note sounds. Steady signals pass at gain 1.
void Filter::SetLowPass(double hz, double q) {
  double w = 2 * kPi * std::clamp(hz, 20.0, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  double a0 = 1 + alpha;
  b0_ = (1 - c) / 2 / a0;
  b1_ = (1 - c) / a0;
  b2_ = (1 - c) / 2 / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

// Gain is 1 at the centre for any `q`; a higher `q` narrows the band, so filtered noise gets
// quieter.
void Filter::SetBandPass(double hz, double q) {
  double w = 2 * kPi * std::clamp(hz, 20.0, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  double a0 = 1 + alpha;
  b0_ = alpha / a0;
  b1_ = 0;
  b2_ = -alpha / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

float Filter::Process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value must be moved first, or both history slots would hold the same sample.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

// ---- instruments ------------------------------------------------------------

std::vector<float> Pluck(double hz, double seconds, double brightness, std::uint32_t seed) {
  std::vector<float> out(Samples(seconds + 0.05));
  Oscillator saw(Wave::Saw, hz), sq(Wave::Square, hz * 1.002, 0.3);
  Filter lp = Filter::LowPass(hz * 8);
  Noise noise(seed);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The tone darkens as it fades, like a plucked string.
    if (i % 32 == 0) lp.SetLowPass(hz * (1.5 + 8.0 * brightness * std::exp(-t * 9)), 0.9);
    // Decay scales with the length: about 2 % is left at `seconds`, and the extra 0.05 s fades
    // that to zero.
    double env = std::exp(-t * 4.0 / std::max(0.05, seconds)) * std::min(1.0, t / 0.002);
    if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / 0.05);
    double x = 0.6 * saw.Next() + 0.4 * sq.Next() + (t < 0.01 ? 0.3 * noise.Next() : 0.0);
    out[i] = static_cast<float>(lp.Process(static_cast<float>(x)) * env);
  }
  return out;
}

// A sine bent by a second sine `ratio` times as high. At 2093 Hz, ratio 3.5 and index 1.2, the
// limit is (9500 - 2093) / 7325 - 1, about 0.01, so that bell is almost a pure sine. `index` must
// not be negative, as it is the clamp's upper bound.
std::vector<float> Bell(double hz, double seconds, double ratio, double index) {
  // Keep the strong sidebands (about hz + (index + 1) * ratio * hz) below the
  // top of the band, so high bells ring clean instead of folding back.
  index = std::clamp((9500.0 - hz) / (ratio * hz) - 1.0, 0.0, index);
  std::vector<float> out(Samples(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The bend dies away with time, so the strike is bright and the tail turns pure.
    double mod = index * std::exp(-t * 5) * std::sin(2 * kPi * hz * ratio * t);
    double env = std::exp(-t * 5.0 / std::max(0.1, seconds)) * std::min(1.0, t / 0.001);
    env *= std::min(1.0, (seconds - t) / 0.02);
    out[i] = static_cast<float>(std::sin(2 * kPi * hz * t + mod) * env);
  }
  return out;
}

std::vector<float> Pad(double hz, double seconds, double cutoffHz) {
  // Short pads get a shorter attack so they still reach full level: 0.5 s gives 0.15 s, and from
  // about 1.33 s on it is 0.4 s.
  Adsr env{.attack = std::min(0.4, seconds * 0.3), .decay = 0.3, .sustain = 0.8, .release = 0.4};
  std::vector<float> out(Samples(env.Length(seconds)));
  Oscillator a(Wave::Saw, hz * 0.996), b(Wave::Saw, hz * 1.004), c(Wave::Triangle, hz * 2.0);
  Filter lp = Filter::LowPass(cutoffHz, 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double x = 0.4 * a.Next() + 0.4 * b.Next() + 0.2 * c.Next();
    out[i] = static_cast<float>(lp.Process(static_cast<float>(x)) * env.At(t, seconds));
  }
  return out;
}

std::vector<float> Bass(double hz, double seconds, Wave wave, double cutoffHz) {
  Adsr env{.attack = 0.004, .decay = 0.12, .sustain = 0.75, .release = 0.06};
  std::vector<float> out(Samples(env.Length(seconds)));
  // Despite its name, `sub` plays at the same pitch as the main wave and strengthens the
  // fundamental.
  Oscillator o(wave, hz), sub(Wave::Sine, hz);
  Filter lp = Filter::LowPass(cutoffHz, 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The cutoff starts at three times its setting and soon settles, for example from 1800 to 600
    // Hz, which gives each note a bite.
    if (i % 32 == 0) lp.SetLowPass(cutoffHz * (1.0 + 2.0 * std::exp(-t * 18)), 0.8);
    double x = 0.6 * o.Next() + 0.5 * sub.Next();
    out[i] = static_cast<float>(lp.Process(static_cast<float>(x)) * env.At(t, seconds));
  }
  return out;
}

std::vector<float> Marimba(double hz, double seconds) {
  std::vector<float> out(Samples(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Higher partials die faster, leaving the fundamental. These rates are fixed, so `seconds`
    // only decides where the note is cut, and the 10 ms edge below hides the cut.
    double x = std::sin(2 * kPi * hz * t) * std::exp(-t * 7) + 0.35 * std::sin(2 * kPi * hz * 4 * t) * std::exp(-t * 30) +
               0.1 * std::sin(2 * kPi * hz * 9.9 * t) * std::exp(-t * 80);
    double edge = std::min(1.0, t / 0.001) * std::min(1.0, (seconds - t) / 0.01);
    out[i] = static_cast<float>(x * edge);
  }
  return out;
}

std::vector<float> Chip(double hz, double seconds, double pulseWidth, double vibratoHz) {
  Adsr env{.attack = 0.003, .decay = 0.06, .sustain = 0.6, .release = 0.04};
  std::vector<float> out(Samples(env.Length(seconds)));
  Oscillator o(Wave::Square, hz, pulseWidth);
  Filter lp = Filter::LowPass(5000);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    if (vibratoHz > 0) o.SetHz(hz * (1.0 + 0.006 * std::sin(2 * kPi * vibratoHz * t) * std::min(1.0, t / 0.15)));
    out[i] = static_cast<float>(lp.Process(o.Next()) * env.At(t, seconds));
  }
  return out;
}

std::vector<float> Brass(double hz, double seconds, double cutoffHz) {
  Adsr env{.attack = 0.03, .decay = 0.15, .sustain = 0.8, .release = 0.12};
  std::vector<float> out(Samples(env.Length(seconds)));
  Oscillator a(Wave::Saw, hz), b(Wave::Saw, hz * 1.003);
  Filter lp = Filter::LowPass(cutoffHz);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Vibrato reaches its full 0.5 % only after 0.3 s, so short notes stay nearly straight.
    double vib = 1.0 + 0.005 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
    a.SetHz(hz * vib);
    b.SetHz(hz * 1.003 * vib);
    // The tone opens with the attack, as a player's breath does.
    if (i % 32 == 0) lp.SetLowPass(cutoffHz * (0.35 + 0.65 * std::min(1.0, t / 0.08)), 1.0);
    out[i] = static_cast<float>(lp.Process(static_cast<float>(0.5 * a.Next() + 0.5 * b.Next())) * env.At(t, seconds));
  }
  return out;
}

std::vector<float> Kick(double seconds, double topHz, double bottomHz) {
  std::vector<float> out(Samples(seconds));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The pitch drops quickly towards the bottom: from 180 to 38 Hz it is already near 45 after
    // 0.1 s.
    double hz = bottomHz + (topHz - bottomHz) * std::exp(-t * 30);
    phase += hz / kRate;
    double env = std::exp(-t * 9) * std::min(1.0, (seconds - t) / 0.02);
    out[i] = static_cast<float>(std::sin(2 * kPi * phase) * env);
  }
  return out;
}

std::vector<float> Snare(std::uint32_t seed, double seconds) {
  std::vector<float> out(Samples(seconds));
  Noise n(seed);
  Filter bp = Filter::BandPass(2500, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double tone = 0.5 * std::sin(2 * kPi * 190 * t) * std::exp(-t * 35);
    // The noise decays more slowly than the 190 Hz tone, so the hit starts with a body and ends as
    // a rattle.
    double noise = bp.Process(n.Next()) * std::exp(-t * 22);
    out[i] = static_cast<float>((tone + 1.4 * noise) * std::min(1.0, (seconds - t) / 0.01));
  }
  return out;
}

std::vector<float> HiHat(std::uint32_t seed, double seconds) {
  std::vector<float> out(Samples(seconds));
  Noise n(seed);
  Filter hp = Filter::HighPass(7000, 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] = static_cast<float>(hp.Process(n.Next()) * std::exp(-t * 60) * std::min(1.0, (seconds - t) / 0.005));
  }
  return out;
}

std::vector<float> Tom(double hz, double seconds) {
  std::vector<float> out(Samples(seconds));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Starts at 1.5 times the given pitch and settles on it: a 200 Hz tom begins at 300.
    phase += hz * (1.0 + 0.5 * std::exp(-t * 20)) / kRate;
    double env = std::exp(-t * 10) * std::min(1.0, (seconds - t) / 0.02);
    out[i] = static_cast<float>(std::sin(2 * kPi * phase) * env);
  }
  return out;
}

std::vector<float> Shaker(std::uint32_t seed, double seconds) {
  std::vector<float> out(Samples(seconds));
  Noise n(seed);
  Filter bp = Filter::BandPass(5500, 1.2);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // A 10 ms rise instead of a hard start makes this a soft brush of noise, unlike the hi-hat.
    double env = std::min(1.0, t / 0.01) * std::exp(-t * 40);
    out[i] = static_cast<float>(bp.Process(n.Next()) * env);
  }
  return out;
}

// ---- processing ---------------------------------------------------------------

void Echo(Sound& s, double delaySeconds, float feedback, float mix) {
  const size_t n = s.samples.size();
  const size_t d = Samples(delaySeconds);
  // A delay of zero or of the whole length or more leaves the sound as it is.
  if (n == 0 || d == 0 || d >= n) return;
  // echo[i] = feedback * (dry[i - d] + echo[i - d]); on a loop the index
  // wraps, and a few passes round the loop settle every echo tail.
  std::vector<float> echo(n, 0.0f);
  const int passes = s.loops ? 8 : 1;
  for (int p = 0; p < passes; ++p) {
    // Order matters: echo[j] for i >= d was computed in this pass, while at the start of a loop it
    // comes from the pass before. Feedback must stay below 1, or the loop passes grow instead of
    // settling.
    for (size_t i = 0; i < n; ++i) {
      if (!s.loops && i < d) continue;
      // Adding n first keeps the unsigned value from going below zero: n = 100, d = 30, i = 10
      // gives 80.
      size_t j = (i + n - d) % n;
      echo[i] = feedback * (s.samples[j] + echo[j]);
    }
  }
  // Added only at the end, because the passes above need the dry samples unchanged.
  for (size_t i = 0; i < n; ++i) s.samples[i] += mix * echo[i];
}

void Normalize(Sound& s, float peak) {
  float top = 0;
  for (float v : s.samples) top = std::max(top, std::fabs(v));
  // Silence stays silence; dividing by its zero peak would fill it with invalid numbers.
  if (top <= 0) return;
  for (float& v : s.samples) v *= peak / top;
}

void Level(Sound& s, double rmsDb, float peak) {
  double sum = 0;
  float top = 0;
  for (float v : s.samples) {
    sum += static_cast<double>(v) * v;
    top = std::max(top, std::fabs(v));
  }
  if (top <= 0 || s.samples.empty()) return;
  double rms = std::sqrt(sum / s.samples.size());
  // The first gain would reach the wanted RMS, the second the allowed peak. At -16 dB the RMS
  // target is about 0.158, so a sound with RMS 0.1 and top 0.4 gets 1.58 and not 0.85 / 0.4 = 2.1.
  double gain = std::min(std::pow(10.0, rmsDb / 20.0) / rms, static_cast<double>(peak) / top);
  for (float& v : s.samples) v = static_cast<float>(v * gain);
}

void FadeEnds(Sound& s, double inSeconds, double outSeconds) {
  if (s.loops) return;
  const size_t n = s.samples.size();
  // On a sound shorter than a fade, the fade shrinks to fit; where both cover a sample, it is
  // scaled twice.
  const size_t in = std::min(n, Samples(inSeconds)), out = std::min(n, Samples(outSeconds));
  for (size_t i = 0; i < in; ++i) s.samples[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) s.samples[n - 1 - i] *= static_cast<float>(i) / out;
}

bool WriteWav(const std::string& path, const Sound& s) {
  std::ofstream o(path, std::ios::binary | std::ios::trunc);
  if (!o) return false;
  const std::uint32_t bytes = static_cast<std::uint32_t>(s.samples.size() * 2);
  o.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
  // header, then the samples.
  PutU32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  PutU32(o, 16);
  PutU16(o, 1);  // PCM
  PutU16(o, 1);  // mono
  PutU32(o, kRate);
  // Bytes per second, then bytes per sample and bits per sample; all three must change together if
  // the sample format does.
  PutU32(o, kRate * 2);
  PutU16(o, 2);
  PutU16(o, 16);
  o.write("data", 4);
  PutU32(o, bytes);
  for (float v : s.samples) {
    // Clamping comes before the scaling, so a peak over 1 flattens instead of wrapping to the
    // opposite sign; -1 becomes -32767.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    PutU16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return static_cast<bool>(o);
}

}  // namespace synth
