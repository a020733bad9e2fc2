#pragma once

#include "Palette.h"

#include <cairo.h>

#include <string>

// The house casino chip: coloured body, six edge inserts, a dashed inner
// ring and an ivory inlay with the value. x_scale < 1 squeezes it
// horizontally, which is how a spinning chip is drawn.
struct ChipLook {
    Rgb body;
    Rgb insert;  // edge stripes
    Rgb text;    // value on the inlay
};

void drawChip(cairo_t* cr, double cx, double cy, double r, const ChipLook& look, const std::string& label,
              double x_scale = 1.0);
