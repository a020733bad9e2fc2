#pragma once

#include "Canvas.h"
#include "Palette.h"

#include <cairo.h>

#include <functional>
#include <string>

// Drawing helpers shared by the generators. All coordinates are canvas units.
namespace draw {

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pill(cairo_t* cr, double x, double y, double w, double h);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot = 0);

// Vertical gradient source from top to bottom colour.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
void radialGradient(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
                    double inner_alpha = 1.0, double outer_alpha = 1.0);

enum class Suit { Club, Diamond, Spade, Heart };
// Adds a suit symbol path centred on (cx, cy), `size` units tall.
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);

// Text in DejaVu Sans. The box is the ink of the glyphs, so centring looks
// right for digits and capitals alike.
struct TextBox {
    double width, height, x_bearing, y_bearing, advance;
};
TextBox measure(cairo_t* cr, const std::string& text, double size, bool bold);
// Largest size <= size at which text fits max_width.
double fitSize(cairo_t* cr, const std::string& text, double size, bool bold, double max_width);
// Adds the text path centred on (cx, cy).
void textPathCentered(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold);
void textCentered(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold,
                  Rgb color, double alpha = 1.0);
// Text with its left ink edge at x, vertically centred on cy.
void textPathLeft(cairo_t* cr, const std::string& text, double x, double cy, double size, bool bold);

// Blurs an image surface in place (three box passes, radius in pixels).
void blur(cairo_surface_t* surface, int radius_px);

// Paints a soft shadow of the shape drawn by `shape` (a path filled opaque)
// under what is drawn next.
void softShadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, double dx, double dy,
                double blur_units, double alpha);
// Adds a soft outer glow around the shape in the given colour.
void glowAround(Canvas& canvas, const std::function<void(cairo_t*)>& shape, double blur_units, Rgb color,
                double alpha);

// Adds fine luminance noise to every opaque pixel (felt grain).
void addNoise(Canvas& canvas, double amplitude, unsigned long long seed);

// Gold fill for text and rims: a metallic vertical gradient.
void goldSource(cairo_t* cr, double y0, double y1);

}  // namespace draw
