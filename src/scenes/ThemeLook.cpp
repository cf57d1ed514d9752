/*
 * Keeps one fixed palette for each of five themes and hands out a reference to the one whose name
 * matches.
 */
#include "scenes/ThemeLook.h"

namespace scenes {

// The palettes are built on the first call and live until the program ends, so callers may keep
// the reference. The values are matched to the fields by position alone, from skyTop to sun; a
// field inserted in the middle of ThemeLook shifts the later colours in all five tables.
const ThemeLook& LookOfTheme(const std::string& theme) {
  static const ThemeLook kSky{{0.22f, 0.55f, 0.98f}, {0.78f, 0.91f, 1.0f},  {0.80f, 0.91f, 1.0f},
                              {0.60f, 0.70f, 0.85f}, {0.45f, 0.42f, 0.35f}, {0.45f, 0.80f, 0.38f, 1},
                              {0.52f, 0.86f, 0.42f, 1}, {0.95f, 0.30f, 0.26f, 1}, {0.97f, 0.97f, 1.0f, 1},
                              {1.0f, 0.85f, 0.30f, 1},  {1.0f, 0.97f, 0.90f}};
  static const ThemeLook kChoco{{0.55f, 0.30f, 0.55f}, {1.0f, 0.78f, 0.62f},  {0.98f, 0.80f, 0.66f},
                                {0.70f, 0.58f, 0.62f}, {0.45f, 0.30f, 0.22f}, {0.48f, 0.28f, 0.16f, 1},
                                {0.56f, 0.34f, 0.20f, 1}, {1.0f, 0.55f, 0.72f, 1}, {1.0f, 0.93f, 0.80f, 1},
                                {0.95f, 0.80f, 0.55f, 1}, {1.0f, 0.90f, 0.78f}};
  // Here the two ground tints differ strongly, sand against water blue, while Choco uses two close
  // browns.
  static const ThemeLook kBlue{{0.05f, 0.35f, 0.75f},  {0.55f, 0.88f, 0.98f}, {0.60f, 0.88f, 0.96f},
                               {0.50f, 0.70f, 0.85f},  {0.30f, 0.45f, 0.50f}, {0.92f, 0.85f, 0.62f, 1},
                               {0.30f, 0.70f, 0.85f, 1}, {0.15f, 0.55f, 0.98f, 1}, {1.0f, 1.0f, 1.0f, 1},
                               {0.98f, 0.98f, 1.0f, 1},  {0.95f, 0.98f, 1.0f}};
  static const ThemeLook kMountain{{0.35f, 0.55f, 0.85f}, {0.90f, 0.93f, 0.97f}, {0.88f, 0.92f, 0.96f},
                                   {0.62f, 0.68f, 0.78f}, {0.40f, 0.40f, 0.38f}, {0.40f, 0.62f, 0.35f, 1},
                                   {0.92f, 0.94f, 0.97f, 1}, {0.20f, 0.65f, 0.35f, 1}, {0.55f, 0.36f, 0.22f, 1},
                                   {0.45f, 0.30f, 0.20f, 1}, {1.0f, 0.98f, 0.95f}};
  static const ThemeLook kCandy{{0.95f, 0.55f, 0.80f},  {1.0f, 0.90f, 0.95f},  {1.0f, 0.88f, 0.94f},
                                {0.80f, 0.65f, 0.80f},  {0.55f, 0.40f, 0.50f}, {0.72f, 0.92f, 0.70f, 1},
                                {1.0f, 0.80f, 0.88f, 1}, {0.55f, 0.35f, 0.95f, 1}, {1.0f, 0.95f, 0.45f, 1},
                                {0.40f, 0.85f, 0.95f, 1}, {1.0f, 0.95f, 0.97f}};
  // Names must match exactly, including case: "choco" falls through to the last line and gets the
  // Sky palette, as does an empty name.
  if (theme == "Choco") return kChoco;
  if (theme == "Blue") return kBlue;
  if (theme == "Mountain") return kMountain;
  if (theme == "Candy") return kCandy;
  return kSky;
}

}  // namespace scenes
