#pragma once
// The low-poly looks of a level's content, as vertex-coloured meshes in the
// object's own space. Pickups and obstacles are centred on their volume;
// decorations and knock-over pieces stand on y = 0 (their object sits where
// they touch the ground or the spot).
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace scenes {

struct ThemeLook;

// Two levels of detail of a look: Far, for MeshFilter::farMesh, has fewer
// sides on its round parts and leaves out details too small to see there.
enum class Detail { Near, Far };

// Colours of a theme's content, taken from its track and ground colours.
struct ContentPalette {
  engine::Vec4 hazard;      // obstacle body
  engine::Vec4 hazardBand;  // obstacle bands, contrasting with the body
  engine::Vec4 rail, tie, support, ground, groundAlt;
};

ContentPalette PaletteOf(const ThemeLook& look);

engine::Mesh CoinLook(Detail detail = Detail::Near);
// A small coaster car with a plus sign above it.
engine::Mesh CarPickupLook(const ContentPalette& p, Detail detail = Detail::Near);
// Chevrons lying on the track, pointing along it.
engine::Mesh BoosterPadLook();
// A ring standing across the track with a bubble at its top.
engine::Mesh ShieldGateLook();
engine::Mesh MagnetLook();
// A chunky low block filling `size` on one half of the track (`side` +1:
// the right, -1: the left): yellow and black warning bands on its inner end,
// the part over the track, and a tall marker on its outer end, beyond the
// car's reach, with a red lamp on top and an arrow on its front pointing to
// the side to lean to. Themed: a striped kerb and bollard (Sky), a
// chocolate bar and a wafer stick (Choco), a boom and a buoy (Blue), a
// fallen log and a stump with a young pine (Mountain), a candy bar and a
// candy cane (Candy).
engine::Mesh ObstacleLook(const engine::Vec3& size, float side, const std::string& theme, const ContentPalette& p,
                          Detail detail = Detail::Near);
// An arch over the track; the finish's banner is chequered.
engine::Mesh ArchLook(bool finish, const ContentPalette& p);
// Knock-over pieces: crate, barrel, cone (crate for other styles).
engine::Mesh KnockOverLook(const std::string& style, const engine::Vec3& size, const ContentPalette& p,
                           Detail detail = Detail::Near);
engine::Mesh PaneLook(const engine::Vec3& size);
engine::Mesh PaneFrameLook(const engine::Vec3& size, const ContentPalette& p);
// Decoration by style: tree, pine, palm, rock, cloud, island, lollipop, candycane, donut,
// chocobar, cupcake, buoy, pillar, flag (a rock for other styles).
engine::Mesh DecorationLook(const std::string& style, const engine::Vec3& size, const ContentPalette& p,
                            Detail detail = Detail::Near);
// A gift chest of gift type 0..3 (wood, silver, gold, gem).
engine::Mesh ChestLook(int type);

}  // namespace scenes
