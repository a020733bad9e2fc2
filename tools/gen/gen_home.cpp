// Lobby atlas: the six room cards, their glow, lock, play button, the lobby
// background, the logo, the badge and the bottom-bar icons.
// Usage: bj_gen_home <Home sprite dir>
#include "art/Canvas.h"
#include "art/Chip.h"
#include "art/Draw.h"
#include "art/Rng.h"
#include "art/Sprites.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Paints each lobby sprite on its own Canvas with cairo and writes it out as a PNG. main stores
// the target folder in g_dir before it calls a painter, because save builds its paths from it.
// roomCard draws the card body shared by the rooms and hands the middle to one motif function,
// which works in the card's 360 by 520 coordinates and inside the clip that roomCard has set. The
// motifs share fillMotif for their pale paint. Within a painter, later shapes cover earlier ones,
// so the order of the calls is the stacking order.
std::string g_dir;
// The name comes without folder or extension; the slash is added here, so g_dir needs none at its
// end.
void save(Canvas& c, const std::string& name) { c.save(g_dir + "/" + name + ".png"); }
const Rgb kWhite = hex(0xFFFFFF);

// Fills the current path and, as cairo_fill does, clears it, so the next shape starts fresh. The
// gradient is fixed to user space from y 100 to 420, not to the shape, so separate parts of a
// motif shade as one picture. With alpha 0.9 the paint falls to 0.63 at the bottom.
void fillMotif(cairo_t* cr, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 100, 0, 420);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.8, alpha * 0.7);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the one from the
    // create call.
    cairo_pattern_destroy(p);
}

void clover(cairo_t* cr) {
    const double cx = 180, cy = 220;
    for (int i = 0; i < 4; ++i) {
        // The leaves sit at 45, 135, 225 and 315 degrees, 40 from the centre. The extra quarter
        // turn below points each heart's local up direction away from the centre.
        double a = i * M_PI / 2 + M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, cx + 40 * std::cos(a), cy + 40 * std::sin(a));
        cairo_rotate(cr, a + M_PI / 2);
        draw::suitPath(cr, draw::Suit::Heart, 0, 0, 82);
        cairo_restore(cr);
    }
    // The current path is not part of what cairo_save and cairo_restore handle, so the outline
    // built under the rotation is still there to fill, while the gradient is read in card
    // coordinates.
    fillMotif(cr, 0.9);
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + 10, cy + 60, cx + 30, cy + 100, cx + 56, cy + 130);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::setColor(cr, kWhite, 0.85);
    cairo_stroke(cr);
}

void gondola(cairo_t* cr) {
    // Canal arches in the back, water lines, the boat and its gondolier, all
    // above the texts the lobby writes over the card's lower part (from 345 down).
    cairo_save(cr);
    // Lifts the whole scene, gradient included. The lower water line, whose ends are at 392, lands
    // at 336 and so stays clear of the texts at 345.
    cairo_translate(cr, 0, -56);
    for (int i = 0; i < 3; ++i) {
        double x = 70 + i * 110;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 40, 300);
        cairo_line_to(cr, x - 40, 180);
        // With y pointing down, the sweep from pi to 2 pi goes over the top. It starts exactly
        // where the left post ends, so post, arch and right post form one line.
        cairo_arc(cr, x, 180, 40, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + 40, 300);
        cairo_set_line_width(cr, 6);
        draw::setColor(cr, kWhite, 0.35);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 330);
    // The outer edge sags towards 372 and the return edge only towards 350, which leaves a slim
    // crescent with its right tip raised to 272.
    cairo_curve_to(cr, 120, 372, 250, 372, 330, 316);
    cairo_curve_to(cr, 340, 300, 346, 290, 352, 272);
    cairo_curve_to(cr, 320, 330, 250, 350, 180, 350);
    cairo_curve_to(cr, 110, 350, 70, 340, 40, 330);
    cairo_close_path(cr);
    fillMotif(cr, 0.95);
    // Gondolier and oar.
    draw::circle(cr, 240, 238, 12);
    fillMotif(cr, 0.95);
    cairo_new_path(cr);
    cairo_move_to(cr, 228, 252);
    cairo_line_to(cr, 252, 252);
    cairo_line_to(cr, 256, 330);
    cairo_line_to(cr, 224, 330);
    cairo_close_path(cr);
    fillMotif(cr, 0.95);
    // The oar dips into the water at the stern, not into the texts below.
    cairo_move_to(cr, 272, 200);
    cairo_line_to(cr, 216, 356);
    cairo_set_line_width(cr, 5);
    draw::setColor(cr, kWhite, 0.9);
    cairo_stroke(cr);
    // The second line is 12 lower, shorter (70 to 310 instead of 40 to 320) and fainter, at 0.33
    // instead of 0.4.
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 40 + i * 30, 380 + i * 12);
        cairo_curve_to(cr, 110 + i * 30, 372 + i * 12, 200 + i * 20, 392 + i * 12, 320 - i * 10, 380 + i * 12);
        cairo_set_line_width(cr, 3);
        draw::setColor(cr, kWhite, 0.4 - i * 0.07);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void columns(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 150);
    cairo_line_to(cr, 180, 90);
    cairo_line_to(cr, 300, 150);
    cairo_close_path(cr);
    fillMotif(cr, 0.9);
    cairo_rectangle(cr, 56, 156, 248, 16);
    fillMotif(cr, 0.9);
    for (int i = 0; i < 4; ++i) {
        double x = 78 + i * 68;
        // Capital, shaft and foot meet at 188 and 360 without overlapping, and go into one fill.
        // The columns start at x 78, 146, 214 and 282.
        cairo_rectangle(cr, x - 4, 178, 32, 10);
        cairo_rectangle(cr, x, 188, 24, 172);
        cairo_rectangle(cr, x - 4, 360, 32, 10);
        fillMotif(cr, 0.9);
        // The three grooves stand at 6, 12 and 18 of the 24 wide shaft and stop 4 short of its
        // ends. They are collected first and stroked together.
        for (int f = 1; f < 4; ++f) {
            cairo_move_to(cr, x + f * 6, 192);
            cairo_line_to(cr, x + f * 6, 356);
        }
        cairo_set_line_width(cr, 1.5);
        draw::setColor(cr, hex(0x000000), 0.18);
        cairo_stroke(cr);
    }
    // Both steps are centred on x 180, the lower one 10 wider on each side.
    cairo_rectangle(cr, 46, 372, 268, 14);
    cairo_rectangle(cr, 36, 386, 288, 14);
    fillMotif(cr, 0.9);
}

void fountain(cairo_t* cr) {
    // Basin, two tiers and arcs of water.
    cairo_save(cr);
    cairo_translate(cr, 180, 370);
    // Flattens the circle into an ellipse of 130 by 28.6. The restore comes before the fill so
    // that the gradient of fillMotif is not squashed along with it; the path keeps its flattened
    // shape.
    cairo_scale(cr, 1.0, 0.22);
    draw::circle(cr, 0, 0, 130);
    cairo_restore(cr);
    fillMotif(cr, 0.9);
    cairo_rectangle(cr, 60, 340, 240, 30);
    fillMotif(cr, 0.9);
    cairo_rectangle(cr, 168, 200, 24, 140);
    fillMotif(cr, 0.9);
    cairo_save(cr);
    cairo_translate(cr, 180, 250);
    cairo_scale(cr, 1.0, 0.25);
    draw::circle(cr, 0, 0, 70);
    cairo_restore(cr);
    fillMotif(cr, 0.9);
    // The sign mirrors the jets. They land 90, 112 and 134 from the middle at y 330, just above
    // the basin's edge at 340, and fade from 0.6 to 0.36 outwards.
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 180, 170);
            cairo_curve_to(cr, 180 + side * (30 + k * 20), 110 - k * 10, 180 + side * (80 + k * 25), 160,
                           180 + side * (90 + k * 22), 330);
            cairo_set_line_width(cr, 4);
            draw::setColor(cr, kWhite, 0.6 - k * 0.12);
            cairo_stroke(cr);
        }
    }
    // Drawn after the jets, so it covers the point where all six start.
    draw::circle(cr, 180, 170, 10);
    fillMotif(cr, 0.9);
}

void lion(cairo_t* cr) {
    const double cx = 180, cy = 240;
    // Mane: a ring of pointed tufts.
    cairo_new_path(cr);
    for (int i = 0; i < 28; ++i) {
        double a = i * 2 * M_PI / 28;
        // Radii alternate between 118 and 92, so 28 points make 14 tufts. The count has to stay
        // even, or two long points would meet where the ring closes.
        double r = (i % 2 == 0) ? 118 : 92;
        // On an empty path cairo treats the first line_to as a move_to, which is why the path is
        // cleared before the loop.
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    fillMotif(cr, 0.55);
    draw::circle(cr, cx, cy, 78);
    fillMotif(cr, 0.9);
    // Face in the room colour's shadow.
    const Rgb ink = darker(pal::kRoom[4], 0.45);
    draw::circle(cr, cx - 28, cy - 14, 8);
    draw::circle(cr, cx + 28, cy - 14, 8);
    draw::setColor(cr, ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16, cy + 14);
    cairo_line_to(cr, cx + 16, cy + 14);
    cairo_line_to(cr, cx, cy + 30);
    cairo_close_path(cr);
    cairo_fill(cr);
    // This short line and the smile are separate subpaths that meet at (180, 282) and share one
    // stroke.
    cairo_move_to(cr, cx, cy + 30);
    cairo_line_to(cr, cx, cy + 42);
    // A friendly smile: both corners turn up.
    cairo_move_to(cr, cx - 22, cy + 38);
    cairo_curve_to(cr, cx - 14, cy + 50, cx - 4, cy + 48, cx, cy + 42);
    cairo_curve_to(cr, cx + 4, cy + 48, cx + 14, cy + 50, cx + 22, cy + 38);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        // The ears are about 88 from the centre with a radius of 18, so they overlap both the
        // face, which ends at 78, and the mane.
        draw::circle(cr, cx + side * 62, cy - 62, 18);
        fillMotif(cr, 0.9);
    }
}

void palms(cairo_t* cr) {
    // x and base give the foot of the trunk, h its height and lean the sideways shift of the top,
    // negative for left. The trunk narrows from 16 to 8, so the middle of its top is x + lean + 4,
    // where the fronds start. The first call below, (120, 400, 230, 20), puts that point at (144,
    // 170).
    auto palm = [&](double x, double base, double h, double lean) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 8, base);
        cairo_curve_to(cr, x - 6 + lean * 0.3, base - h * 0.5, x + lean * 0.8, base - h * 0.8, x + lean, base - h);
        cairo_line_to(cr, x + lean + 8, base - h);
        cairo_curve_to(cr, x + lean * 0.8 + 8, base - h * 0.8, x + 6 + lean * 0.3, base - h * 0.5, x + 8, base);
        cairo_close_path(cr);
        fillMotif(cr, 0.9);
        const double tx = x + lean + 4, ty = base - h;
        for (int i = 0; i < 7; ++i) {
            // Seven fronds in steps of 30 degrees cover the upper half: i = 0 points left, 3
            // straight up and 6 right. The end point is pushed down by 18 so the tips droop.
            double a = M_PI + i * M_PI / 6;
            double len = 70;
            cairo_new_path(cr);
            cairo_move_to(cr, tx, ty);
            cairo_curve_to(cr, tx + len * 0.5 * std::cos(a), ty + len * 0.5 * std::sin(a) - 20,
                           tx + len * std::cos(a), ty + len * std::sin(a) - 6, tx + len * 1.05 * std::cos(a),
                           ty + len * std::sin(a) + 18);
            cairo_curve_to(cr, tx + len * 0.8 * std::cos(a), ty + len * 0.7 * std::sin(a) + 6,
                           tx + len * 0.4 * std::cos(a), ty + len * 0.4 * std::sin(a) + 6, tx, ty + 6);
            cairo_close_path(cr);
            fillMotif(cr, 0.9);
        }
    };
    // Sun behind the trees.
    draw::circle(cr, 180, 250, 80);
    draw::setColor(cr, hex(0xFFE9C2), 0.35);
    cairo_fill(cr);
    palm(120, 400, 230, 20);
    palm(250, 400, 190, -24);
    // Covers the trunk feet at 400 and ends at 410, where the dark band of the card begins.
    cairo_rectangle(cr, 30, 396, 300, 14);
    fillMotif(cr, 0.7);
}

// room indexes pal::kRoom, picks the motif and numbers the output file, so it must be a valid
// index of that table.
void roomCard(int room) {
    Canvas c(360, 520);
    cairo_t* cr = c.cr();
    const Rgb theme = pal::kRoom[room];
    const double x = 10, y = 10, w = 340, h = 500, r = 28;
    draw::softShadow(c, [&](cairo_t* s) { draw::roundedRect(s, x, y + 4, w, h, r); }, 0, 0, 5, 0.6);
    draw::roundedRect(cr, x, y, w, h, r);
    draw::goldSource(cr, y, y + h);
    cairo_fill(cr);
    // The inset of 5 leaves a gold rim of that width showing from the fill before.
    draw::roundedRect(cr, x + 5, y + 5, w - 10, h - 10, r - 4);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, y, 0, y + h);
    auto stop = [&](double t, Rgb col) { cairo_pattern_add_color_stop_rgb(bg, t, col.r, col.g, col.b); };
    stop(0, lighter(theme, 0.15));
    stop(0.55, darker(theme, 0.3));
    stop(1, darker(theme, 0.72));
    cairo_set_source(cr, bg);
    // The path is kept because the clip below is made from it; that clip holds rays, motif,
    // sparkles and band inside the rim.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bg);
    cairo_save(cr);
    cairo_clip(cr);
    // Sunburst behind the motif.
    for (int i = 0; i < 24; ++i) {
        // Rays start every 15 degrees and are 7.5 degrees wide, so light and gap are equal. The
        // length of 600 reaches past the farthest corner, about 333 away, and the clip trims the
        // rest.
        double a0 = i * 2 * M_PI / 24, a1 = a0 + M_PI / 24;
        cairo_move_to(cr, 180, 240);
        cairo_line_to(cr, 180 + 600 * std::cos(a0), 240 + 600 * std::sin(a0));
        cairo_line_to(cr, 180 + 600 * std::cos(a1), 240 + 600 * std::sin(a1));
        cairo_close_path(cr);
    }
    draw::setColor(cr, kWhite, 0.06);
    cairo_fill(cr);
    draw::radialGradient(cr, 180, 240, 200, kWhite, kWhite, 0.3, 0.0);
    cairo_paint(cr);
    switch (room) {
        case 0: clover(cr); break;
        case 1: gondola(cr); break;
        case 2: columns(cr); break;
        case 3: fountain(cr); break;
        case 4: lion(cr); break;
        default: palms(cr); break;
    }
    // Sparkles.
    Rng rng(0x5EED00ull + room);
    for (int i = 0; i < 14; ++i) {
        // y ends at 300 and the radius at 8, so the sparkles stay above the lobby texts that begin
        // at 345.
        double sx = rng.range(30, 330), sy = rng.range(30, 300), sr = rng.range(3, 8);
        cairo_new_path(cr);
        draw::star(cr, sx, sy, sr, sr * 0.25, 4);
        draw::setColor(cr, kWhite, rng.range(0.4, 0.9));
        cairo_fill(cr);
    }
    // Dark band at the bottom for the room name and limits the lobby prints.
    cairo_rectangle(cr, 0, 410, 360, 110);
    // The gradient starts 10 above the rectangle, so the band opens at an alpha of about 0.13,
    // reaches 0.45 at y 436 and 0.6 at the bottom.
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 400, 0, 520);
    cairo_pattern_add_color_stop_rgba(band, 0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(band, 0.3, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(band, 1, 0, 0, 0, 0.6);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    // Lifts the clip; the frame and its diamonds are drawn without it.
    cairo_restore(cr);
    // Ornamental frame: inner gold rule with corner diamonds.
    draw::roundedRect(cr, x + 14, y + 14, w - 28, h - 28, r - 12);
    cairo_set_line_width(cr, 2);
    draw::goldSource(cr, y, y + h);
    cairo_stroke(cr);
    // These are the corners of the inner rule: (24, 24), (336, 24), (24, 496) and (336, 496).
    const double corners[4][2] = {{x + 14, y + 14}, {x + w - 14, y + 14}, {x + 14, y + h - 14}, {x + w - 14, y + h - 14}};
    for (const auto& k : corners) {
        cairo_new_path(cr);
        draw::star(cr, k[0], k[1], 11, 4, 4);
        // The gradient spans just the diamond's 22 pixels, so each one shows the full run of gold.
        draw::goldSource(cr, k[1] - 11, k[1] + 11);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    draw::star(cr, 180, y + 14, 9, 3.5, 4);
    draw::goldSource(cr, y, y + 28);
    cairo_fill(cr);
    save(c, "roomitem" + std::to_string(room));
}

// The shape has the size and radius of the card in roomCard, but sits at 30 instead of 10. The
// canvas is 20 larger on each side to make room for the glow, so it lines up with a card when both
// are centred.
void roomLight() {
    Canvas c(400, 560);
    draw::glowAround(c, [](cairo_t* s) { draw::roundedRect(s, 30, 30, 340, 500, 28); }, 14, hex(0xFFE9A0), 0.95);
    // Cut the inside so only the halo remains around the card.
    cairo_t* cr = c.cr();
    // DEST_OUT removes what is already there in proportion to the source's alpha; the colour does
    // not matter. At 0.85, 15 percent of the glow remains inside. OVER must be set again before
    // the outline, or the stroke would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    draw::roundedRect(cr, 40, 40, 320, 480, 22);
    draw::setColor(cr, kWhite, 0.85);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    draw::roundedRect(cr, 30, 30, 340, 500, 28);
    cairo_set_line_width(cr, 3);
    draw::setColor(cr, hex(0xFFF3C4), 0.9);
    cairo_stroke(cr);
    save(c, "room_light");
}

void lock() {
    Canvas c(120, 140);
    cairo_t* cr = c.cr();
    draw::softShadow(c, [](cairo_t* s) { draw::roundedRect(s, 16, 58, 88, 72, 14); }, 0, 3, 3, 0.5);
    cairo_new_path(cr);
    // cairo raises an end angle below the start by a full turn, so pi to 0 runs over the top from
    // (32, 52) to (88, 52).
    cairo_arc(cr, 60, 52, 28, M_PI, 0);
    cairo_line_to(cr, 88, 64);
    // The left leg is its own subpath. Both legs run down to 64, and the body drawn later from 58
    // hides their ends.
    cairo_move_to(cr, 32, 64);
    cairo_line_to(cr, 32, 52);
    cairo_set_line_width(cr, 12);
    draw::verticalGradient(cr, 20, 64, hex(0xE6E9EE), hex(0x8A9099));
    cairo_stroke(cr);
    draw::roundedRect(cr, 16, 58, 88, 72, 14);
    draw::goldSource(cr, 58, 130);
    cairo_fill(cr);
    draw::roundedRect(cr, 22, 64, 76, 60, 10);
    cairo_set_line_width(cr, 1.5);
    draw::setColor(cr, pal::kGoldDark, 0.7);
    cairo_stroke(cr);
    draw::circle(cr, 60, 88, 9);
    draw::setColor(cr, hex(0x3A2A08));
    cairo_fill(cr);
    cairo_move_to(cr, 56, 92);
    cairo_line_to(cr, 64, 92);
    cairo_line_to(cr, 62, 110);
    cairo_line_to(cr, 58, 110);
    cairo_close_path(cr);
    cairo_fill(cr);
    save(c, "lock");
}

void playButton() {
    Canvas c(240, 80);
    cairo_t* cr = c.cr();
    draw::softShadow(c, [](cairo_t* s) { draw::pill(s, 6, 8, 228, 66); }, 0, 0, 3, 0.5);
    draw::pill(cr, 6, 6, 228, 66);
    draw::verticalGradient(cr, 6, 72, hex(0x8A5A0E), hex(0x6A4208));
    cairo_fill(cr);
    // Four less in height than the dark pill beneath, so that one shows as a lip along the bottom
    // edge.
    draw::pill(cr, 6, 6, 228, 62);
    draw::verticalGradient(cr, 6, 68, hex(0xFFE08A), hex(0xE0A020));
    cairo_fill(cr);
    draw::pill(cr, 12, 9, 216, 26);
    draw::setColor(cr, kWhite, 0.3);
    cairo_fill(cr);
    draw::pill(cr, 7, 7, 226, 60);
    cairo_set_line_width(cr, 1.5);
    draw::setColor(cr, hex(0xFFF6D0), 0.9);
    cairo_stroke(cr);
    save(c, "btn_play");
}

void lobbyBackground() {
    Canvas c(720, 1280);
    cairo_t* cr = c.cr();
    draw::verticalGradient(cr, 0, 1280, hex(0x0B1D16), hex(0x050A0C));
    cairo_paint(cr);
    draw::radialGradient(cr, 360, 560, 700, hex(0x1D6B48), hex(0x0B1D16), 0.6, 0.0);
    cairo_paint(cr);
    // Bokeh lights of the casino floor.
    Rng rng(0x10BB7ull);
    const Rgb lights[] = {hex(0xFFD27A), hex(0xFF8A5C), hex(0x7AD8FF), hex(0xFFFFFF), hex(0xE2B64A)};
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(0, 720), y = rng.range(0, 800), r = rng.range(10, 46);
        // The factor is the length of lights and has to follow it; uniform() must stay below 1 for
        // the index to be valid.
        Rgb col = lights[static_cast<int>(rng.uniform() * 5)];
        // The alpha reaches 0 at the radius of the circle filled next, so the lights have no hard
        // rim.
        draw::radialGradient(cr, x, y, r, col, col, rng.range(0.08, 0.22), 0.0);
        draw::circle(cr, x, y, r);
        cairo_fill(cr);
    }
    // Art-deco rays from the top.
    for (int i = -8; i <= 8; ++i) {
        // Seventeen rays fan out around straight down, 0.09 radians apart and 0.024 wide. Their
        // origin lies 120 above the canvas, so they have already spread when they enter it.
        double a = M_PI / 2 + i * 0.09;
        cairo_move_to(cr, 360, -120);
        cairo_line_to(cr, 360 + 1600 * std::cos(a - 0.012), -120 + 1600 * std::sin(a - 0.012));
        cairo_line_to(cr, 360 + 1600 * std::cos(a + 0.012), -120 + 1600 * std::sin(a + 0.012));
        cairo_close_path(cr);
    }
    // All rays go into a single fill, so they do not add up where they lie close together.
    draw::setColor(cr, pal::kGold, 0.05);
    cairo_fill(cr);
    // A faint diamond pattern on the floor half.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 820, 720, 460);
    cairo_clip(cr);
    // Each line runs 460 across and 460 down, so it is at 45 degrees. Starts below -460 or above
    // 720 miss the canvas; the wide range simply covers it with room to spare.
    for (double d = -1280; d < 2000; d += 60) {
        cairo_move_to(cr, d, 820);
        cairo_line_to(cr, d + 460, 1280);
        cairo_move_to(cr, d, 1280);
        cairo_line_to(cr, d + 460, 820);
    }
    cairo_set_line_width(cr, 1.2);
    draw::setColor(cr, pal::kGold, 0.07);
    // One stroke for the whole grid keeps the crossings as faint as the lines.
    cairo_stroke(cr);
    cairo_restore(cr);
    // Darkens the edges: clear up to 300 from the centre, then rising towards 0.7 at 900. A corner
    // is about 734 away and gets roughly 0.51.
    cairo_pattern_t* v = cairo_pattern_create_radial(360, 640, 300, 360, 640, 900);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.7);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    // Comes last so the grain also lies over the darkened edges.
    draw::addNoise(c, 2.0, 0x10BB8ull);
    save(c, "lobby_bg");
}

void logo() {
    Canvas c(520, 200);
    cairo_t* cr = c.cr();
    // Fanned cards and two chips behind the word.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // The cards stand at x 226, 260 and 294 and turn by -0.25, 0 and 0.25 radians about a
        // point slightly below their middle.
        cairo_translate(cr, 260 + (i - 1) * 34, 78);
        cairo_rotate(cr, (i - 1) * 0.25);
        draw::roundedRect(cr, -32, -50, 64, 92, 7);
        draw::setColor(cr, kWhite);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        draw::setColor(cr, hex(0xB9B2A2));
        cairo_stroke(cr);
        const draw::Suit suits[] = {draw::Suit::Club, draw::Suit::Spade, draw::Suit::Heart};
        cairo_new_path(cr);
        draw::suitPath(cr, suits[i], 0, -6, 34);
        // The test on i relies on the heart being last in suits; reorder one and the other must
        // follow.
        draw::setColor(cr, i == 2 ? pal::kCardRed : pal::kCardBlack);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    drawChip(cr, 120, 92, 34, ChipLook{hex(0xC8283A), kWhite, hex(0x9A1A28)}, "");
    drawChip(cr, 400, 92, 34, ChipLook{hex(0x1B2A6B), pal::kGold, hex(0x1B2A6B)}, "");
    // Drawn after cards and chips so the word lies in front of them.
    sprites::goldTitle(c, "BLACKJACK", 260, 140, 80, 490);
    save(c, "logo");
}

void badge() {
    Canvas c(44, 44);
    cairo_t* cr = c.cr();
    draw::circle(cr, 22, 22, 20);
    draw::setColor(cr, kWhite);
    cairo_fill(cr);
    // Two less in radius than the white disc, which leaves a thin white ring. The gradient's
    // centre is 6 above the middle, so the light seems to come from above.
    draw::circle(cr, 22, 22, 18);
    draw::radialGradient(cr, 22, 16, 24, hex(0xFF5A5F), hex(0xC01820));
    cairo_fill(cr);
    save(c, "badge");
}

// icon selects the drawing, and any value outside 0 to 3 gives the play triangle; name is only the
// file name.
void barButton(const std::string& name, int icon) {
    Canvas c(110, 110);
    cairo_t* cr = c.cr();
    draw::softShadow(c, [](cairo_t* s) { draw::roundedRect(s, 8, 10, 94, 94, 26); }, 0, 0, 3, 0.55);
    draw::roundedRect(cr, 8, 8, 94, 94, 26);
    draw::goldSource(cr, 8, 102);
    cairo_fill(cr);
    draw::roundedRect(cr, 11, 11, 88, 88, 23);
    draw::radialGradient(cr, 55, 35, 80, hex(0x1F6B4A), hex(0x0A2B1E));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // White and the round caps and joins are the starting state for every icon. A case that wants
    // another colour sets it itself.
    draw::setColor(cr, kWhite);
    switch (icon) {
        case 0:  // statistics: bars
            for (int i = 0; i < 4; ++i) {
                // Heights are 14, 24, 34 and 44; subtracting them from 76 puts all bars on the
                // same base line.
                double hgt = 14 + i * 10;
                draw::roundedRect(cr, 30 + i * 14, 76 - hgt, 10, hgt, 2);
            }
            cairo_fill(cr);
            break;
        case 1:  // menu: three lines
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, 34, 40 + i * 15);
                cairo_line_to(cr, 76, 40 + i * 15);
            }
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            break;
        case 2:  // rules: book
            cairo_move_to(cr, 55, 36);
            cairo_curve_to(cr, 46, 31, 36, 31, 28, 34);
            cairo_line_to(cr, 28, 74);
            cairo_curve_to(cr, 36, 71, 46, 71, 55, 76);
            cairo_curve_to(cr, 64, 71, 74, 71, 82, 74);
            cairo_line_to(cr, 82, 34);
            cairo_curve_to(cr, 74, 31, 64, 31, 55, 36);
            cairo_close_path(cr);
            cairo_fill(cr);
            // The spine is stroked in dark green after the white pages are filled, otherwise it
            // would not show.
            cairo_move_to(cr, 55, 38);
            cairo_line_to(cr, 55, 73);
            cairo_set_line_width(cr, 2.5);
            draw::setColor(cr, hex(0x0F3D2A));
            cairo_stroke(cr);
            break;
        case 3:  // achievements: trophy
            cairo_move_to(cr, 38, 30);
            cairo_line_to(cr, 72, 30);
            cairo_curve_to(cr, 72, 54, 64, 62, 55, 62);
            cairo_curve_to(cr, 46, 62, 38, 54, 38, 30);
            cairo_close_path(cr);
            // This source stays in force for the stem and foot filled below.
            draw::goldSource(cr, 30, 62);
            cairo_fill(cr);
            cairo_rectangle(cr, 51, 61, 8, 10);
            cairo_rectangle(cr, 42, 71, 26, 7);
            cairo_fill(cr);
            for (int side = -1; side <= 1; side += 2) {
                // Clears the path so that no line joins the handle to an earlier point. The
                // handles are centred at x 36 and 74, just outside the cup's rim at 38 and 72.
                cairo_new_path(cr);
                cairo_arc(cr, 55 + side * 19, 40, 7, 0, 2 * M_PI);
                cairo_set_line_width(cr, 3.5);
                draw::setColor(cr, pal::kGold);
                cairo_stroke(cr);
            }
            break;
        default:  // play now: triangle in a ring
            draw::circle(cr, 55, 55, 27);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_move_to(cr, 47, 41);
            // The tip reaches further from the ring's centre than the back edge, 14 against 8,
            // which keeps the triangle's centre of mass near 55.
            cairo_line_to(cr, 69, 55);
            cairo_line_to(cr, 47, 69);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
    }
    save(c, name);
}

}  // namespace

// Takes exactly one argument and returns 2 without drawing anything if the count is wrong.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Home sprite dir>\n", argv[0]);
        return 2;
    }
    g_dir = argv[1];
    // Runs rooms 0 to 5; the last one reaches its motif through the default case in roomCard.
    for (int room = 0; room < 6; ++room) roomCard(room);
    roomLight();
    lock();
    playButton();
    lobbyBackground();
    logo();
    badge();
    // The numbers must match the cases in barButton, where the name plays no part in choosing the
    // icon.
    barButton("btn_statistics", 0);
    barButton("btn_menu", 1);
    barButton("btn_rules", 2);
    barButton("btn_achievements", 3);
    barButton("btn_play_now", 4);
    return 0;
}
