#pragma once
// GiftSlotState: one gift slot's saved state, read from the profile and
// checked. The race writes a won chest (status 1 with its type); the slot
// page moves it through unlocking (2) or opened-with-gems (3) to empty (0,
// type -1). Values the game never writes (an unknown status, a type outside
// 0-3, an unlock timer whose saved start is missing or is not a saved date)
// make a damaged slot: it shows as empty and is cleared, so it can take the
// next chest and can never be opened, let alone paid twice.
#include <optional>
#include <string>

struct GiftSlotState {
  static constexpr int kEmpty = 0, kArrived = 1, kUnlocking = 2, kReady = 3;
  static constexpr int kTypes = 4;

  int slot = 0;
  int status = kEmpty;
  int type = -1;
  int anim = 0;
  bool damaged = false;  // the saved values made no sense (see above)

  // The slot's saved values, checked; a slot index outside 0-3 reads empty.
  static GiftSlotState Read(int slot);

  bool holdsChest() const { return !damaged && status != kEmpty && type >= 0 && type < kTypes; }

  // Unlock time of the slot's type (60, 300, 1800, 9000 s).
  int UnlockSeconds() const;
  // Seconds left on the unlock timer, by the time keeper's clock against the
  // saved unlock start, never more than the type's full time; empty when the
  // start is missing or unreadable, or no time keeper runs.
  std::optional<double> SecondsLeft() const;

  // Empties the slot in the profile: status 0, type -1, arrival 0.
  static void Clear(int slot);
};
