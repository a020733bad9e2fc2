// Table background of one room: plain felt in the room's colour with grain,
// a soft light pool and a vignette, in both shapes the table is laid out in
// (portrait 720 x 1280 and landscape 1280 x 720). The printed lines of the
// payout arc are a sprite of their own (table_arc), placed by the layouts.
// Usage: bj_gen_table <Textures/GameScreen dir> <room 0..5>
#include "art/Canvas.h"
#include "art/Draw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void felt(const std::string& file, double w, double h, int room) {
    const Rgb theme = pal::kRoom[room];
    // The felt is a deep shade of the room colour; the tint stays legible
    // without shouting under the cards.
    const Rgb felt = mix(darker(theme, 0.52), hex(0x203040), room == 5 ? 0.05 : 0.12);
    const double lo = std::min(w, h), hi = std::max(w, h);
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    draw::radialGradient(cr, w / 2, h * 0.46, hi * 0.72, lighter(felt, 0.1), darker(felt, 0.55));
    cairo_paint(cr);
    // A soft light pool over the play area.
    cairo_pattern_t* pool = cairo_pattern_create_radial(w / 2, h * 0.45, 0, w / 2, h * 0.45, lo * 0.75 + (hi - lo) * 0.3);
    cairo_pattern_add_color_stop_rgba(pool, 0, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(pool, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, pool);
    cairo_paint(cr);
    cairo_pattern_destroy(pool);
    // Vignette darkens the corners.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, hi * 0.3, w / 2, h / 2, hi * 0.75);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    draw::addNoise(canvas, 3.0, 0xFE17ull + static_cast<unsigned long long>(room) + (w > h ? 0x100 : 0));
    canvas.save(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Textures/GameScreen dir> <room 0..5>\n", argv[0]);
        return 2;
    }
    const int room = std::atoi(argv[2]);
    if (room < 0 || room > 5) return 2;
    const std::string base = std::string(argv[1]) + "/bg_table" + std::to_string(room);
    felt(base + ".png", 720, 1280, room);
    felt(base + "_landscape.png", 1280, 720, room);
    return 0;
}
