/*
 * Builds the house colours at compile time: hex() unpacks a 24-bit RGB number into an Rgb, and
 * mix() blends two of them for lighter() and darker(). Drawing code takes the pal constants as
 * they are or derives shades from them.
 */
#pragma once

#include <cstdint>

// One colour in 0..1 per channel.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The bits above the low 24 are ignored. For example, 0xE2B64A gives 226/255, 182/255 and 74/255,
// about 0.89, 0.71 and 0.29.
constexpr Rgb hex(uint32_t v) {
    return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// t = 0 gives a and t = 1 gives b. t isn't clamped, so values outside 0..1 can leave the channel
// range.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
constexpr Rgb lighter(Rgb a, double t) { return mix(a, Rgb{1, 1, 1}, t); }
constexpr Rgb darker(Rgb a, double t) { return mix(a, Rgb{0, 0, 0}, t); }

// The house palette; docs/art.md lists the same values.
namespace pal {
constexpr Rgb kIvory = hex(0xFBF6E9);
constexpr Rgb kIvoryShade = hex(0xE9DFC6);
constexpr Rgb kGold = hex(0xE2B64A);
constexpr Rgb kGoldLight = hex(0xFFE49A);
constexpr Rgb kGoldDark = hex(0x9A6B17);
constexpr Rgb kFeltDeep = hex(0x0B3B24);
constexpr Rgb kPanelGreen = hex(0x12452F);
constexpr Rgb kInk = hex(0x1D1F24);
constexpr Rgb kCardRed = hex(0xD0202E);
constexpr Rgb kCardBlack = hex(0x1D1F24);
constexpr Rgb kFreshClub = hex(0x178A3C);
constexpr Rgb kFreshDiamond = hex(0x1F5FD0);
constexpr Rgb kWinGreen = hex(0x2FAE4E);
constexpr Rgb kLoseRed = hex(0xD8343C);
constexpr Rgb kBlue = hex(0x2B7BE4);
constexpr Rgb kGray = hex(0x7B828C);
constexpr Rgb kNight = hex(0x101A22);

// Room themes 0..5, the table tint colours of the rooms.
constexpr Rgb kRoom[6] = {hex(0x24EA36), hex(0x2ECBD2), hex(0x2B9FFF),
                          hex(0xFF0045), hex(0x9D34CB), hex(0x968585)};
}  // namespace pal
