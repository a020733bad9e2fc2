/*
 * Paints a chip in layers from back to front: body, rim inserts, lines, inlay, value and gloss.
 * Everything is drawn around the origin in fractions of the radius, so one translate and one scale
 * place and squeeze the whole chip. The outer save and restore return the caller's transform
 * unchanged.
 */
#include "Chip.h"

#include "Draw.h"

#include <algorithm>
#include <cmath>

void drawChip(cairo_t* cr, double cx, double cy, double r, const ChipLook& look, const std::string& label,
              double x_scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A scale of 0 cannot be inverted and would put the context into an error state, so an edge-on
    // chip keeps 2% of its width.
    cairo_scale(cr, std::max(0.02, x_scale), 1.0);
    // Chip edge seen slightly from the side when squeezed: a darker rim.
    draw::circle(cr, 0, 0, r);
    draw::radialGradient(cr, -r * 0.3, -r * 0.35, r * 1.5, lighter(look.body, 0.25), darker(look.body, 0.25));
    cairo_fill(cr);
    // Edge inserts: six blocks around the rim.
    cairo_save(cr);
    draw::circle(cr, 0, 0, r);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        // The blocks sit 60 degrees apart, starting at 30. They reach out to 1.05 r and the clip
        // trims them to the round edge.
        double a = i * M_PI / 3 + M_PI / 6;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        cairo_move_to(cr, r * 0.7, -r * 0.17);
        cairo_line_to(cr, r * 1.05, -r * 0.23);
        cairo_line_to(cr, r * 1.05, r * 0.23);
        cairo_line_to(cr, r * 0.7, r * 0.17);
        cairo_close_path(cr);
        draw::setColor(cr, look.insert);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // Outer rim line and the dashed inner ring.
    draw::circle(cr, 0, 0, r - 0.6);
    cairo_set_line_width(cr, 1.2);
    draw::setColor(cr, darker(look.body, 0.45), 0.8);
    cairo_stroke(cr);
    draw::circle(cr, 0, 0, r * 0.66);
    double dashes[] = {r * 0.16, r * 0.09};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, r * 0.05);
    draw::setColor(cr, look.insert, 0.9);
    cairo_stroke(cr);
    // Back to solid lines, or the inlay's outline would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Inlay.
    draw::circle(cr, 0, 0, r * 0.58);
    draw::radialGradient(cr, -r * 0.15, -r * 0.2, r * 0.7, hex(0xFFFFFF), pal::kIvoryShade);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.035);
    draw::setColor(cr, darker(look.body, 0.2));
    cairo_stroke(cr);
    if (!label.empty()) {
        double size = draw::fitSize(cr, label, r * 0.62, true, r * 0.98);
        draw::textCentered(cr, label, 0, 0, size, true, look.text);
    }
    // Gloss over the upper half.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -r, 0, r * 0.2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    draw::circle(cr, 0, 0, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}
