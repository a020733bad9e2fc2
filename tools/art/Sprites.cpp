/*
 * Paints glossy buttons, gold-rimmed panels and gold titles as stacked layers, from back to front.
 * The functions keep no state of their own: they take their measures from the canvas or the
 * arguments and then paint shadow or glow, body and highlights. Shadow and glow shapes are passed
 * as lambdas that draw on the context they receive, not on cr. The order of the layers matters,
 * because rims and outlines are what later fills leave uncovered.
 */
#include "Sprites.h"

#include "Draw.h"

#include <cmath>

namespace sprites {

// The width alone sets both the centre and the radius, so the canvas must be square. At w = 100
// the rim radius is 43 and the dome radius 39, which leaves 7 units around the button for the
// shadow.
void roundButton(Canvas& canvas, Rgb color) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double c = w / 2;
    const double r = w / 2 - w * 0.07;
    draw::softShadow(canvas, [&](cairo_t* s) { draw::circle(s, c, c + w * 0.025, r); }, 0, 0, w * 0.03, 0.55);
    // Gold rim, then the coloured dome.
    draw::circle(cr, c, c, r);
    draw::goldSource(cr, c - r, c + r);
    cairo_fill(cr);
    const double inner = r - w * 0.04;
    draw::circle(cr, c, c, inner);
    draw::radialGradient(cr, c, c - inner * 0.45, inner * 1.5, lighter(color, 0.3), darker(color, 0.35));
    cairo_fill(cr);
    // Gloss.
    cairo_save(cr);
    // The scale turns the circle into a flat ellipse. Restoring before the fill keeps that path,
    // since cairo doesn't save the path with the state, and lets the gradient below use unscaled
    // coordinates.
    cairo_translate(cr, c, c - inner * 0.45);
    cairo_scale(cr, 1.0, 0.55);
    draw::circle(cr, 0, 0, inner * 0.78);
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c - inner, 0, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases just the local one.
    cairo_pattern_destroy(p);
}

void roundedButton(Canvas& canvas, Rgb color, double radius) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    const double m = 4;
    draw::softShadow(canvas, [&](cairo_t* s) { draw::roundedRect(s, m, m + 2, w - 2 * m, h - 2 * m, radius); }, 0, 0,
                     2.5, 0.5);
    draw::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
    draw::verticalGradient(cr, m, h - m, darker(color, 0.45), darker(color, 0.55));
    cairo_fill(cr);
    // The face is 3 units shorter than the dark base under it, so a strip of the base shows at the
    // bottom as the button's thickness.
    draw::roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 3, radius);
    draw::verticalGradient(cr, m, h - m - 3, lighter(color, 0.22), darker(color, 0.12));
    cairo_fill(cr);
    draw::roundedRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 5, radius - 1);
    cairo_set_line_width(cr, 1.2);
    draw::setColor(cr, lighter(color, 0.6), 0.7);
    cairo_stroke(cr);
    // Gloss on the upper half.
    draw::roundedRect(cr, m + 3, m + 2, w - 2 * m - 6, (h - 2 * m) * 0.42, radius - 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, m, 0, m + (h - 2 * m) * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void panel(Canvas& canvas, Rgb top, Rgb bottom, double radius, double rim) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    const double m = 3;
    draw::softShadow(canvas, [&](cairo_t* s) { draw::roundedRect(s, m, m + 1.5, w - 2 * m, h - 2 * m, radius); }, 0,
                     0, 2, 0.5);
    draw::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
    draw::goldSource(cr, m, h - m);
    cairo_fill(cr);
    // The inner shape covers the gold except for a band `rim` wide. Its corner radius is radius -
    // rim, so radius should exceed rim.
    draw::roundedRect(cr, m + rim, m + rim, w - 2 * (m + rim), h - 2 * (m + rim), radius - rim);
    draw::verticalGradient(cr, m, h - m, top, bottom);
    cairo_fill(cr);
}

void goldTitle(Canvas& canvas, const std::string& text, double cx, double cy, double size, double max_width) {
    cairo_t* cr = canvas.cr();
    // Fit first: glow, outline widths and offset all scale with the final size. At size 40 the
    // dark stroke is 6.4 wide and sits 2 units low.
    size = draw::fitSize(cr, text, size, true, max_width);
    draw::TextBox box = draw::measure(cr, text, size, true);
    draw::glowAround(canvas, [&](cairo_t* s) { draw::textPathCentered(s, text, cx, cy, size, true); }, size * 0.18,
                     hex(0xFFC640), 0.75);
    cairo_new_path(cr);
    draw::textPathCentered(cr, text, cx, cy + size * 0.05, size, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.16);
    draw::setColor(cr, hex(0x5A2E05));
    cairo_stroke(cr);
    cairo_new_path(cr);
    draw::textPathCentered(cr, text, cx, cy, size, true);
    cairo_set_line_width(cr, size * 0.07);
    draw::setColor(cr, hex(0xFFF3C4));
    // The path is kept so that the gold fill can cover the inner half of this light stroke,
    // leaving a thin edge outside the letters.
    cairo_stroke_preserve(cr);
    draw::goldSource(cr, cy - box.height / 2, cy + box.height / 2);
    cairo_fill(cr);
}

}  // namespace sprites
