// Table background of one room: felt in the room's colour with grain and a
// vignette, the printed lines of the payout arc, and a calm centre where the
// cards go.
// Usage: bj_gen_table <Textures/GameScreen dir> <room 0..5>
#include "art/Canvas.h"
#include "art/Draw.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kW = 720;
constexpr double kH = 1280;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Textures/GameScreen dir> <room 0..5>\n", argv[0]);
        return 2;
    }
    const int room = std::atoi(argv[2]);
    if (room < 0 || room > 5) return 2;
    const Rgb theme = pal::kRoom[room];
    // The felt is a deep shade of the room colour; the tint stays legible
    // without shouting under the cards.
    const Rgb felt = mix(darker(theme, 0.52), hex(0x203040), room == 5 ? 0.05 : 0.12);
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    draw::radialGradient(cr, kW / 2, kH * 0.46, kH * 0.72, lighter(felt, 0.1), darker(felt, 0.55));
    cairo_paint(cr);
    // A soft light pool over the play area.
    cairo_pattern_t* pool = cairo_pattern_create_radial(kW / 2, kH * 0.45, 0, kW / 2, kH * 0.45, kW * 0.75);
    cairo_pattern_add_color_stop_rgba(pool, 0, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(pool, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, pool);
    cairo_paint(cr);
    cairo_pattern_destroy(pool);

    // Padded rail along the top, where the dealer sits.
    cairo_rectangle(cr, 0, 0, kW, 40);
    draw::verticalGradient(cr, 0, 40, hex(0x1A0F0A), hex(0x3A2418));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 40, kW, 3);
    draw::goldSource(cr, 40, 43);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 43, kW, 24);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 43, 0, 70);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);

    // Printed lines on an arc under the table logo, well above the player's
    // cards; the payout text between them is drawn by the table in the
    // player's language. The lines' middle sits 106 units above the centre of
    // the table, and the flat arc rises only slightly to the sides.
    const double cx = kW / 2, r_text = 1400, cy = kH / 2 - 106 - r_text;
    const Rgb print = lighter(theme, 0.55);
    for (double r : {r_text - 34, r_text + 20}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, M_PI / 2 - 0.24, M_PI / 2 + 0.24);
        cairo_set_line_width(cr, 2.5);
        draw::setColor(cr, print, 0.4);
        cairo_stroke(cr);
    }
    // Small spade marks at the ends of the text.
    for (int side = -1; side <= 1; side += 2) {
        double a = M_PI / 2 + side * 270 / r_text;
        cairo_new_path(cr);
        draw::suitPath(cr, draw::Suit::Spade, cx + (r_text - 8) * std::cos(a), cy + (r_text - 8) * std::sin(a), 22);
        draw::setColor(cr, print, 0.45);
        cairo_fill(cr);
    }

    // Vignette darkens the corners.
    cairo_pattern_t* v = cairo_pattern_create_radial(kW / 2, kH / 2, kH * 0.3, kW / 2, kH / 2, kH * 0.75);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);

    draw::addNoise(canvas, 3.0, 0xFE17ull + room);
    canvas.save(std::string(argv[1]) + "/bg_table" + std::to_string(room) + ".png");
    return 0;
}
