#pragma once

#include "Canvas.h"
#include "Palette.h"

#include <string>

// Recurring pieces of the house look, shared by several atlases.
namespace sprites {

// A glossy round button filling a w x w canvas, with soft shadow and a rim.
void roundButton(Canvas& canvas, Rgb color);
// A glossy rounded button (9-slice friendly: flat middle), shadow inside.
void roundedButton(Canvas& canvas, Rgb color, double radius);
// Gold-rimmed panel of the given size.
void panel(Canvas& canvas, Rgb top, Rgb bottom, double radius, double rim);
// A bold label with a dark outline and gold fill, centred.
void goldTitle(Canvas& canvas, const std::string& text, double cx, double cy, double size, double max_width);

}  // namespace sprites
