// Short effects: each starts and ends at rest and peaks below full scale.
#include <cmath>

#include "Pieces.h"

namespace synth {

namespace {

// Effects sit a little above the music, each no louder than its `peak`.
Sound Finish(Sound s, float peak) {
  // Level takes the smaller of two gains, so the loudness of -14 dB is reached only if no sample
  // then passes `peak`. With an RMS of 0.1, a top of 0.8 and a peak of 0.7, the gains are about
  // 2.0 and 0.875; 0.875 wins and the RMS ends near 0.09.
  Level(s, -14.0, peak);
  // The fade must follow the levelling: it only lowers samples, so the peak limit still holds, and
  // the level is measured on the unfaded sound.
  FadeEnds(s);
  return s;
}

// A band of noise whose centre glides from `fromHz` to `toHz` (a whoosh).
std::vector<float> Whoosh(double seconds, double fromHz, double toHz, std::uint32_t seed) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate));
  Noise n(seed);
  Filter bp = Filter::BandPass(fromHz, 1.5);
  for (size_t i = 0; i < out.size(); ++i) {
    double u = static_cast<double>(i) / out.size();
    // The glide is geometric, so equal times give equal musical intervals: from 700 to 5000 Hz the
    // halfway centre is about 1871 Hz, not 2850. Both ends must be above zero. Retuning every 16th
    // sample saves the trigonometry, and it changes only coefficients, so the filter's history
    // runs on without a click.
    if (i % 16 == 0) bp.SetBandPass(fromHz * std::pow(toHz / fromHz, u), 1.5);
    // Used squared below, this rises from 0 to 1 at the middle and falls back; a quarter of the
    // way in, the level is 0.5.
    double env = std::sin(kPi * u);
    out[i] = static_cast<float>(bp.Process(n.Next()) * env * env);
  }
  return out;
}

// A muted trombone note: vibrato, and a "wah" that opens and closes.
std::vector<float> Wah(double hz, double seconds, double vibratoDepth) {
  // The extra 0.1 s holds the release, which the envelope below fades in a straight line after
  // `seconds`.
  std::vector<float> out(static_cast<size_t>((seconds + 0.1) * kRate));
  // The second saw is 0.4 % sharp, so the pair beats slowly: at 392 Hz they differ by about 1.6
  // Hz.
  Oscillator a(Wave::Saw, hz), b(Wave::Saw, hz * 1.004);
  Filter lp = Filter::LowPass(500);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Vibrato grows in over the first 0.2 s, so the note starts on pitch. A depth of 0.02 swings
    // the pitch 2 % each way, five times a second.
    double vib = 1.0 + vibratoDepth * std::sin(2 * kPi * 5.0 * t) * std::min(1.0, t / 0.2);
    a.SetHz(hz * vib);
    b.SetHz(hz * 1.004 * vib);
    // Runs 0, 1, 0 over the note, moving the cutoff from 350 to 1650 Hz and back. The clamp on t /
    // seconds keeps the filter closed during the release instead of letting the sine go negative.
    double open = std::sin(kPi * std::min(1.0, t / seconds));
    if (i % 32 == 0) lp.SetLowPass(350 + 1300 * open, 1.6);
    double env = std::min(1.0, t / 0.03) * (t < seconds ? 1.0 : std::max(0.0, 1.0 - (t - seconds) / 0.1));
    out[i] = static_cast<float>(lp.Process(static_cast<float>(0.5 * a.Next() + 0.5 * b.Next())) * env);
  }
  return out;
}

Sound Click() {
  Sound s = Sound::Silence(0.07);
  std::vector<float> tick(s.samples.size());
  Noise n(7);
  Filter bp = Filter::BandPass(4000, 1.0);
  for (size_t i = 0; i < tick.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The decay leaves about 0.2 % of the tone at the end of the 0.07 s buffer, so its length
    // can't be cut much without an audible stop.
    double tone = (std::sin(2 * kPi * 1500 * t) + 0.4 * std::sin(2 * kPi * 3000 * t)) * std::exp(-t * 90);
    // Noise sounds for the first 3 ms only; after that neither the generator nor the filter is
    // stepped.
    double snap = t < 0.003 ? bp.Process(n.Next()) : 0.0;
    tick[i] = static_cast<float>(tone + 1.5 * snap);
  }
  s.Mix(tick, 0);
  return Finish(s, 0.7f);
}

Sound Unlock() {
  Sound s = Sound::Silence(1.5);
  const int run[] = {72, 76, 79};
  // Three short notes 0.1 s apart lead into the chord at 0.3 s, which lands where a fourth note of
  // the run would.
  for (int i = 0; i < 3; ++i) s.Mix(Brass(NoteHz(run[i]), 0.09, 2400), 0.1 * i, 0.6f);
  // The top note is louder so that it carries the tune. The chord is silent by 0.3 + 0.85 + 0.12 s
  // of Brass release = 1.27 s, inside the 1.5 s buffer; Mix would drop anything later.
  for (int note : {72, 76, 79, 84}) s.Mix(Brass(NoteHz(note), 0.85, 2600), 0.3, note == 84 ? 0.55f : 0.35f);
  s.Mix(Kick(0.3, 120, 50), 0.3, 0.5f);
  const int sparkle[] = {96, 91, 88, 91, 96, 100};
  for (int i = 0; i < 6; ++i) s.Mix(Bell(NoteHz(sparkle[i]), 0.5), 0.32 + 0.07 * i, 0.18f);
  return Finish(s, 0.85f);
}

Sound Coin() {
  Sound s = Sound::Silence(0.45);
  s.Mix(Chip(NoteHz(83), 0.06, 0.5), 0, 0.5f);
  s.Mix(Bell(NoteHz(83), 0.1, 2.0, 0.8), 0, 0.3f);
  auto second = Chip(NoteHz(88), 0.33, 0.5);
  // Chip holds a steady sustain level, so this extra decay makes the second note ring away, down
  // to about 5 % after 0.33 s.
  for (size_t i = 0; i < second.size(); ++i) second[i] *= static_cast<float>(std::exp(-9.0 * i / kRate));
  s.Mix(second, 0.07, 0.5f);
  s.Mix(Bell(NoteHz(88), 0.35, 2.0, 0.8), 0.07, 0.3f);
  return Finish(s, 0.75f);
}

Sound Booster() {
  const double len = 0.85;
  Sound s = Sound::Silence(len);
  std::vector<float> engine(s.samples.size());
  Oscillator saw(Wave::Saw, 110), sub(Wave::Square, 55, 0.5);
  Filter lp = Filter::LowPass(400);
  for (size_t i = 0; i < engine.size(); ++i) {
    double u = static_cast<double>(i) / engine.size();
    // Pitch climbs two octaves, from 110 to 440 Hz, and gets there at u = 1 / 1.4, about 0.71. It
    // then holds while the envelope below fades out from u = 0.7.
    double hz = 110 * std::pow(4.0, std::min(1.0, u * 1.4));
    saw.SetHz(hz);
    // Both oscillators are retuned together to keep the square exactly an octave below the saw.
    sub.SetHz(hz / 2);
    if (i % 16 == 0) lp.SetLowPass(400 + 3600 * u, 1.2);
    double env = std::min(1.0, u / 0.06) * (u > 0.7 ? (1.0 - u) / 0.3 : 1.0);
    engine[i] = static_cast<float>(lp.Process(static_cast<float>(0.7 * saw.Next() + 0.3 * sub.Next())) * env);
  }
  s.Mix(engine, 0, 0.7f);
  // A gain above 1 is fine here, because Mix does not clamp and Finish scales the finished sum.
  s.Mix(Whoosh(len, 700, 5000, 11), 0, 1.2f);
  return Finish(s, 0.8f);
}

Sound Shield() {
  const double len = 0.75;
  Sound s = Sound::Silence(len);
  std::vector<float> hum(s.samples.size());
  double phases[3] = {0, 0, 0};
  const double base[3] = {NoteHz(72), NoteHz(76), NoteHz(79)};
  for (size_t i = 0; i < hum.size(); ++i) {
    double u = static_cast<double>(i) / hum.size(), t = static_cast<double>(i) / kRate;
    double rise = 1.0 + 0.5 * u;
    double x = 0;
    for (int k = 0; k < 3; ++k) {
      // Phase is summed in cycles because the pitch moves. Using sin(2 * pi * f * t) with f rising
      // to 1.5 times its start would really sweep to 2 times, as the growing t adds to the slope.
      phases[k] += base[k] * rise / kRate;
      x += std::sin(2 * kPi * phases[k]);
    }
    // Swings the level between 0.4 and 1.0, 18 times a second.
    double tremolo = 0.7 + 0.3 * std::sin(2 * kPi * 18 * t);
    double env = std::min(1.0, u / 0.05) * std::pow(1.0 - u, 1.5);
    hum[i] = static_cast<float>(x / 3 * tremolo * env);
  }
  s.Mix(hum, 0, 0.8f);
  s.Mix(Bell(NoteHz(96), 0.5, 1.41, 1.5), 0, 0.35f);
  s.Mix(Whoosh(0.4, 2000, 6000, 12), 0, 0.5f);
  return Finish(s, 0.75f);
}

Sound ExtraCar() {
  Sound s = Sound::Silence(0.45);
  std::vector<float> pop(static_cast<size_t>(0.04 * kRate));
  double phase = 0;
  for (size_t i = 0; i < pop.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The pitch rises from 300 to 660 Hz over the 40 ms pop (9000 * 0.04 = 360), so the phase is
    // summed here as well.
    phase += (300 + 9000 * t) / kRate;
    pop[i] = static_cast<float>(std::sin(2 * kPi * phase) * std::exp(-t * 60));
  }
  s.Mix(pop, 0, 0.7f);
  s.Mix(Marimba(NoteHz(79), 0.2), 0.03, 0.8f);
  s.Mix(Marimba(NoteHz(86), 0.3), 0.12, 0.9f);
  return Finish(s, 0.8f);
}

Sound Hit() {
  Sound s = Sound::Silence(0.5);
  s.Mix(Kick(0.45, 180, 38), 0, 1.0f);
  std::vector<float> crunch(static_cast<size_t>(0.25 * kRate));
  Noise n(21);
  Filter lp = Filter::LowPass(1800);
  Oscillator buzz(Wave::Square, 90, 0.4);
  for (size_t i = 0; i < crunch.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Noise and buzz share one decay and are down to about 1 % when the 0.25 s buffer ends; the
    // low thump comes from the Kick, which runs longer.
    crunch[i] = static_cast<float>((lp.Process(n.Next()) * 0.9 + buzz.Next() * 0.3) * std::exp(-t * 18));
  }
  s.Mix(crunch, 0, 0.8f);
  return Finish(s, 0.9f);
}

Sound Glass() {
  Sound s = Sound::Silence(0.9);
  std::vector<float> burst(static_cast<size_t>(0.25 * kRate));
  Noise n(31);
  Filter hp = Filter::HighPass(3000);
  for (size_t i = 0; i < burst.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    burst[i] = static_cast<float>(hp.Process(n.Next()) * std::exp(-t * 25));
  }
  s.Mix(burst, 0, 0.8f);
  // Shards: short, high, inharmonic rings scattered over the first third of a second.
  Noise pick(32);
  // Each shard takes four draws from `pick` in a fixed order: time, pitch, decay, gain. Adding,
  // removing or swapping a draw changes the shards after it too.
  for (int k = 0; k < 16; ++k) {
    // Next gives about -1 to 1, and * 0.5 + 0.5 maps that to 0 to 1. The first four shards fall
    // within 0.07 s, the others anywhere up to 0.35 s, so the break starts dense and then
    // scatters.
    double at = 0.35 * (pick.Next() * 0.5 + 0.5) * (k < 4 ? 0.2 : 1.0);
    double hz = 2500 + 4500 * (pick.Next() * 0.5 + 0.5);
    double decay = 20 + 25 * (pick.Next() * 0.5 + 0.5);
    float gain = static_cast<float>(0.15 + 0.2 * (pick.Next() * 0.5 + 0.5));
    std::vector<float> shard(static_cast<size_t>(0.3 * kRate));
    for (size_t i = 0; i < shard.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // The 0.5 ms ramp softens the start. Even the slowest decay, 20, leaves only about 0.25 %
      // after 0.3 s, so the buffer end is not heard.
      shard[i] = static_cast<float>((std::sin(2 * kPi * hz * t) + 0.5 * std::sin(2 * kPi * hz * 1.47 * t)) *
                                    std::exp(-t * decay) * std::min(1.0, t / 0.0005));
    }
    s.Mix(shard, at, gain);
  }
  return Finish(s, 0.8f);
}

Sound FinishLine() {
  Sound s = Sound::Silence(1.5);
  const int arp[] = {84, 88, 91, 96};
  // The bells start at 0, 0.08, 0.16 and 0.24 s, so the last one lands together with the chord,
  // bass and crash. Move those starts together.
  for (int i = 0; i < 4; ++i) s.Mix(Bell(NoteHz(arp[i]), 1.0, 3.5, 1.2), 0.08 * i, 0.3f);
  for (int note : {72, 76, 79}) s.Mix(Brass(NoteHz(note), 0.8, 2200), 0.24, 0.3f);
  s.Mix(Bass(NoteHz(48), 0.8), 0.24, 0.4f);
  std::vector<float> crash(static_cast<size_t>(1.2 * kRate));
  Noise n(41);
  Filter hp = Filter::HighPass(5000);
  for (size_t i = 0; i < crash.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    crash[i] = static_cast<float>(hp.Process(n.Next()) * std::exp(-t * 4) * std::min(1.0, t / 0.002));
  }
  s.Mix(crash, 0.24, 0.25f);
  return Finish(s, 0.85f);
}

Sound Handover() {
  Sound s = Sound::Silence(0.65);
  // The whoosh is loudest at its middle, 0.3 s, and the two marimba notes at 0.28 and 0.34 s sit
  // around that point.
  s.Mix(Whoosh(0.6, 500, 3500, 51), 0, 1.0f);
  s.Mix(Marimba(NoteHz(79), 0.35), 0.28, 0.5f);
  s.Mix(Marimba(NoteHz(84), 0.3), 0.34, 0.4f);
  return Finish(s, 0.6f);
}

Sound ChestShake() {
  Sound s = Sound::Silence(0.6);
  const double knocks[] = {0.0, 0.12, 0.26, 0.38};
  // The generator lives outside the loop, so each knock gets fresh noise; the filter is built
  // inside it, so no ringing carries over from the knock before.
  Noise n(61);
  for (int k = 0; k < 4; ++k) {
    s.Mix(Tom(200 + 30 * (k % 2), 0.1), knocks[k], 0.7f);
    std::vector<float> wood(static_cast<size_t>(0.05 * kRate));
    Filter bp = Filter::BandPass(1200 + 200 * k, 2.0);
    for (size_t i = 0; i < wood.size(); ++i)
      wood[i] = static_cast<float>(bp.Process(n.Next()) * std::exp(-80.0 * i / kRate));
    s.Mix(wood, knocks[k], 1.6f);
    s.Mix(Shaker(62 + k, 0.08), knocks[k] + 0.02, 0.3f);
  }
  return Finish(s, 0.8f);
}

Sound ChestOpen() {
  Sound s = Sound::Silence(1.3);
  std::vector<float> creak(static_cast<size_t>(0.28 * kRate));
  Oscillator saw(Wave::Saw, 90);
  Filter bp = Filter::BandPass(900, 3.0);
  for (size_t i = 0; i < creak.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    saw.SetHz(90 + 25 * std::sin(2 * kPi * 7 * t));
    // The half-sine reaches zero at 0.28 s, the length of the buffer. The two numbers must change
    // together, or the creak ends with a step.
    creak[i] = static_cast<float>(bp.Process(saw.Next()) * std::sin(kPi * t / 0.28));
  }
  s.Mix(creak, 0, 0.8f);
  s.Mix(Kick(0.2, 240, 90), 0.27, 0.5f);
  const int sparkle[] = {84, 86, 88, 91, 93, 96};
  for (int i = 0; i < 6; ++i) s.Mix(Bell(NoteHz(sparkle[i]), 0.6, 3.5, 1.0), 0.3 + 0.06 * i, 0.22f);
  for (int note : {60, 64, 67, 72}) s.Mix(Pad(NoteHz(note), 0.55, 2500), 0.33, 0.12f);
  return Finish(s, 0.85f);
}

Sound Select() {
  Sound s = Sound::Silence(0.16);
  s.Mix(Marimba(NoteHz(88), 0.15), 0, 0.8f);
  s.Mix(Marimba(NoteHz(95), 0.1), 0.035, 0.3f);
  return Finish(s, 0.65f);
}

Sound Gift() {
  Sound s = Sound::Silence(1.0);
  const int arp[] = {79, 83, 86, 91, 95};
  for (int i = 0; i < 5; ++i) s.Mix(Bell(NoteHz(arp[i]), 0.55, 3.5, 1.0), 0.07 * i, 0.3f);
  for (int i = 0; i < 6; ++i) s.Mix(Shaker(70 + i, 0.08), 0.06 * i, 0.15f);
  // The release would run to 0.28 + 0.5 + 0.4 = 1.18 s. Mix drops what lies past 1.0 s, and
  // FadeEnds brings the shortened tail to zero.
  s.Mix(Pad(NoteHz(67), 0.5, 3000), 0.28, 0.15f);
  return Finish(s, 0.8f);
}

Sound ChestPage() {
  Sound s = Sound::Silence(0.8);
  s.Mix(Whoosh(0.35, 600, 4000, 81), 0, 0.9f);
  for (int note : {76, 79, 84}) s.Mix(Bell(NoteHz(note), 0.5, 2.0, 1.0), 0.3, 0.25f);
  return Finish(s, 0.75f);
}

Sound ResultWin() {
  Sound s = Sound::Silence(2.4);
  struct Note {
    double at, len;
    int midi;
  };
  // Times here are seconds, not beats as in the music loops. The last note ends at 1.05 + 1.05 +
  // 0.12 s of release = 2.22 s, inside the 2.4 s buffer.
  const Note tune[] = {{0.00, 0.11, 72}, {0.13, 0.11, 76}, {0.26, 0.11, 79}, {0.40, 0.42, 84},
                       {0.90, 0.12, 79}, {1.05, 1.05, 84}};
  for (const Note& n : tune) s.Mix(Brass(NoteHz(n.midi), n.len, 2800), n.at, 0.5f);
  for (int note : {64, 67, 72}) {
    s.Mix(Brass(NoteHz(note), 0.4, 1800), 0.40, 0.22f);
    s.Mix(Brass(NoteHz(note), 1.0, 1800), 1.05, 0.22f);
  }
  s.Mix(Bass(NoteHz(48), 0.4), 0.40, 0.45f);
  s.Mix(Bass(NoteHz(48), 1.0), 1.05, 0.45f);
  s.Mix(Kick(0.4, 110, 45), 0.40, 0.6f);
  s.Mix(Kick(0.4, 110, 45), 1.05, 0.6f);
  const int sparkle[] = {96, 100, 103, 108};
  for (int i = 0; i < 4; ++i) s.Mix(Bell(NoteHz(sparkle[i]), 0.8, 3.5, 1.0), 1.05 + 0.07 * i, 0.12f);
  return Finish(s, 0.85f);
}

Sound ResultLose() {
  Sound s = Sound::Silence(2.5);
  const int notes[] = {67, 66, 65};
  // Each note lasts 0.36 + 0.1 s and the next starts after 0.45 s, so they overlap by 10 ms and
  // the line has no gap. The final note at 1.35 s keeps the same spacing, with five times the
  // vibrato.
  for (int i = 0; i < 3; ++i) s.Mix(Wah(NoteHz(notes[i]), 0.36, 0.004), 0.45 * i, 0.6f);
  s.Mix(Wah(NoteHz(64), 1.0, 0.02), 1.35, 0.6f);
  s.Mix(Bass(NoteHz(40), 1.0, Wave::Sine, 400), 1.35, 0.35f);
  return Finish(s, 0.8f);
}

}  // namespace

// Each entry holds a function pointer, so building the list renders nothing; the caller runs
// `make`. The effect numbers in the texts are not list positions: 12 is skipped, so select.wav is
// at index 12 but labelled 13.
std::vector<Piece> Effects() {
  return {
      {"click.wav", "effect 0: button clicks, start, pause and resume", Click},
      {"unlock.wav", "effect 1: coaster unlocked fanfare", Unlock},
      {"coin.wav", "effect 2: coin collected", Coin},
      {"booster.wav", "effect 3: booster started", Booster},
      {"shield.wav", "effect 4: shield used", Shield},
      {"extra_car.wav", "effect 5: extra car picked up", ExtraCar},
      {"hit.wav", "effect 6: obstacle hit", Hit},
      {"glass.wav", "effect 7: glass pane broken", Glass},
      {"finish.wav", "effect 8: finish-entry effects", FinishLine},
      {"handover.wav", "effect 9: result hand-over", Handover},
      {"chest_shake.wav", "effect 10: chest shown, chest animations", ChestShake},
      {"chest_open.wav", "effect 11: chest opening", ChestOpen},
      {"select.wav", "effect 13: coaster list selection, locked-coaster click", Select},
      {"gift.wav", "effect 14: gift earned at the finish", Gift},
      {"chest_page.wav", "effect 15: chest page opening", ChestPage},
      {"result_win.wav", "page music LC: level complete, played once", ResultWin},
      {"result_lose.wav", "page music LF: level failed, played once", ResultLose},
  };
}

}  // namespace synth
