// Common atlas: panels, buttons (several drawn small for 9-slice), dots,
// bars, avatars, the spinning chip frames; plus the application icon.
// Usage: bj_gen_common <Common sprite dir> <Icons dir>
#include "art/Canvas.h"
#include "art/Chip.h"
#include "art/Draw.h"
#include "art/Sprites.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Output folder shared by the drawing functions. main sets it before calling any of them; each
// sprite is then drawn on a canvas of its own and written through save(). The application icon is
// the exception, as it takes its folder as an argument.
std::string g_dir;
// Callers pass the bare sprite name; the folder and the extension are added here.
void save(Canvas& c, const std::string& name) { c.save(g_dir + "/" + name + ".png"); }

const Rgb kWhite = hex(0xFFFFFF);
// One look for the small chip icon, the flying chip frames and the chip on the application icon,
// so they stay alike.
const ChipLook kHouseChip{hex(0xC8283A), hex(0xFFFFFF), hex(0x9A1A28)};

// Strokes the path the caller has just built and uses it up, so a second stroke of the same shape
// needs the path again. The round caps and joins stay set on the context for later strokes on that
// canvas.
void strokeRound(cairo_t* cr, double w, Rgb c, double a = 1.0) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, w);
    draw::setColor(cr, c, a);
    cairo_stroke(cr);
}

void panels() {
    {
        // Each block has its own canvas, so the blocks do not depend on one another and can be
        // reordered.
        Canvas c(96, 96);
        sprites::panel(c, hex(0x17543A), hex(0x0C3524), 24, 3);
        draw::roundedRect(c.cr(), 9, 9, 78, 78, 18);
        cairo_set_line_width(c.cr(), 1);
        draw::setColor(c.cr(), pal::kIvory, 0.25);
        cairo_stroke(c.cr());
        save(c, "panel_bg");
    }
    {
        Canvas c(96, 96);
        sprites::panel(c, pal::kIvory, pal::kIvoryShade, 24, 3);
        save(c, "panel_header");
    }
    // One row per button colour, with the sprite's file name beside it. A further colour needs
    // only another row.
    const struct {
        const char* name;
        Rgb color;
    } buttons[] = {{"btn_green", hex(0x2FAE4E)}, {"btn_red", hex(0xD8343C)}, {"btn_blue", hex(0x2B7BE4)},
                   {"btn_gold", hex(0xE0A82E)},  {"btn_gray", hex(0x7B828C)}};
    for (const auto& b : buttons) {
        Canvas c(96, 64);
        sprites::roundedButton(c, b.color, 20);
        save(c, b.name);
    }
    {
        Canvas c(64, 64);
        sprites::roundButton(c, hex(0xD8343C));
        // Both bars of the cross go into one path and are stroked together. They run from 22 to
        // 42, centred on the button's middle at 32.
        cairo_move_to(c.cr(), 22, 22);
        cairo_line_to(c.cr(), 42, 42);
        cairo_move_to(c.cr(), 42, 22);
        cairo_line_to(c.cr(), 22, 42);
        strokeRound(c.cr(), 6, kWhite);
        save(c, "btn_close");
    }
    {
        Canvas c(64, 64);
        sprites::roundButton(c, hex(0x1F6B4A));
        // The shaft stops at 22, just short of the tip at 21, and the round caps and joins merge
        // the two.
        cairo_move_to(c.cr(), 40, 32);
        cairo_line_to(c.cr(), 22, 32);
        cairo_move_to(c.cr(), 30, 22);
        cairo_line_to(c.cr(), 21, 32);
        cairo_line_to(c.cr(), 30, 42);
        strokeRound(c.cr(), 5.5, kWhite);
        save(c, "btn_back");
    }
    {
        Canvas c(720, 120);
        cairo_t* cr = c.cr();
        // The bar is stacked in three layers: the body from 0 to 114, a gold strip from 112 to 115
        // over its lower edge, and a shadow from 115 to 120.
        cairo_rectangle(cr, 0, 0, 720, 114);
        draw::verticalGradient(cr, 0, 114, hex(0x0C1A14), hex(0x123226), 0.96);
        cairo_fill(cr);
        // A horizontal gradient built by hand, dark gold at both ends and brightest in the middle.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 720, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.42, 0.09, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1.0, 0.89, 0.6, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.42, 0.09, 1);
        cairo_rectangle(cr, 0, 112, 720, 3);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern while it is the source; this releases
        // the one obtained when the pattern was created.
        cairo_pattern_destroy(p);
        cairo_rectangle(cr, 0, 115, 720, 5);
        // Both ends are the same black, so the strip has one even tone.
        draw::verticalGradient(cr, 115, 120, hex(0x000000), hex(0x000000), 0.3);
        cairo_fill(cr);
        save(c, "topbar");
    }
    {
        // Opaque white right to its edges, with no border or rounding, so stretching it changes
        // nothing in its look.
        Canvas c(8, 8);
        cairo_set_source_rgb(c.cr(), 1, 1, 1);
        cairo_paint(c.cr());
        save(c, "white");
    }
}

void smallParts() {
    {
        Canvas c(64, 64);
        // The shadow is drawn before the chip so that the chip covers its middle. Its circle sits
        // 3 units lower, which lets it show at the bottom.
        draw::softShadow(c, [](cairo_t* s) { draw::circle(s, 32, 34, 27); }, 0, 1, 2, 0.45);
        drawChip(c.cr(), 32, 31, 28, kHouseChip, "");
        cairo_new_path(c.cr());
        // Painted after the chip and centred on the same point, (32, 31), so it lies on the chip's
        // face.
        draw::suitPath(c.cr(), draw::Suit::Spade, 32, 31, 18);
        draw::setColor(c.cr(), hex(0x9A1A28));
        cairo_fill(c.cr());
        save(c, "chip_icon");
    }
    {
        Canvas c(200, 200);
        // The light fades to full transparency at radius 100, which is half the canvas, so no edge
        // shows. Beyond that the gradient keeps its last stop, so the corners are clear too.
        cairo_pattern_t* p = cairo_pattern_create_radial(100, 100, 0, 100, 100, 100);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.9, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.9, 0.6, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.5, 0);
        cairo_set_source(c.cr(), p);
        cairo_paint(c.cr());
        cairo_pattern_destroy(p);
        save(c, "glow");
    }
    // The first pass draws the small translucent dot and the second the larger gold one. Both are
    // centred on canvases of equal size, so one can replace the other without a shift.
    for (int on = 0; on < 2; ++on) {
        Canvas c(24, 24);
        draw::circle(c.cr(), 12, 12, on ? 8 : 6);
        if (on)
            draw::goldSource(c.cr(), 4, 20);
        else
            draw::setColor(c.cr(), kWhite, 0.4);
        cairo_fill(c.cr());
        save(c, on ? "dot_on" : "dot");
    }
    for (int right = 0; right < 2; ++right) {
        Canvas c(64, 64);
        cairo_t* cr = c.cr();
        draw::circle(cr, 32, 32, 28);
        draw::setColor(cr, hex(0x000000), 0.35);
        cairo_fill(cr);
        // Mirrors the arrow about x = 32. For the right arrow the points lie at x = 26, 40, 26;
        // for the left one at 38, 24, 38.
        double d = right ? 1 : -1;
        cairo_move_to(cr, 32 - 6 * d, 18);
        cairo_line_to(cr, 32 + 8 * d, 32);
        cairo_line_to(cr, 32 - 6 * d, 46);
        strokeRound(cr, 6, pal::kGoldLight);
        save(c, right ? "arrow_right" : "arrow_left");
    }
    {
        Canvas c(64, 24);
        // The outline is inset by 1 so that its border line stays whole on the canvas.
        draw::pill(c.cr(), 1, 1, 62, 22);
        draw::setColor(c.cr(), hex(0x000000), 0.45);
        cairo_fill_preserve(c.cr());
        cairo_set_line_width(c.cr(), 1);
        draw::setColor(c.cr(), kWhite, 0.25);
        cairo_stroke(c.cr());
        save(c, "bar_bg");
    }
    {
        Canvas c(64, 24);
        // Same canvas size as the bar's background but inset by 3 instead of 1, so when laid over
        // it a rim of 2 units remains all round.
        draw::pill(c.cr(), 3, 3, 58, 18);
        draw::verticalGradient(c.cr(), 3, 21, hex(0x7CE08F), hex(0x23A042));
        cairo_fill(c.cr());
        // A translucent highlight along the upper part, drawn over the green.
        draw::pill(c.cr(), 7, 4.5, 50, 6);
        draw::setColor(c.cr(), kWhite, 0.35);
        cairo_fill(c.cr());
        save(c, "bar_fill");
    }
    {
        Canvas c(600, 120);
        sprites::panel(c, hex(0x1C2A24), hex(0x0B1712), 26, 2.5);
        save(c, "toast_bg");
    }
    {
        Canvas c(48, 48);
        // The mark is stroked twice, dark at width 9 and then bright at 5.5, which leaves an
        // outline of (9 - 5.5) / 2 = 1.75 units on each side. The path is built again because the
        // first stroke consumed it.
        cairo_move_to(c.cr(), 11, 25);
        cairo_line_to(c.cr(), 20, 34);
        cairo_line_to(c.cr(), 37, 14);
        strokeRound(c.cr(), 9, hex(0x145C2A));
        cairo_move_to(c.cr(), 11, 25);
        cairo_line_to(c.cr(), 20, 34);
        cairo_line_to(c.cr(), 37, 14);
        strokeRound(c.cr(), 5.5, hex(0x5BE07A));
        save(c, "check");
    }
    {
        Canvas c(48, 48);
        // The shadow comes first and its star is centred 1 unit lower than the gold one that
        // covers it.
        draw::softShadow(c, [](cairo_t* s) { draw::star(s, 24, 25, 21, 9.5, 5); }, 0, 1, 1.5, 0.45);
        draw::star(c.cr(), 24, 24, 21, 9.5, 5);
        draw::goldSource(c.cr(), 3, 45);
        cairo_fill_preserve(c.cr());
        cairo_set_line_width(c.cr(), 1.2);
        draw::setColor(c.cr(), pal::kGoldDark);
        cairo_stroke(c.cr());
        save(c, "star");
    }
}

// Friendly avatars: one face each, with its own colours and headwear.
void avatar(int i) {
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    // The three tables are indexed by i without a check, so i must lie within 0 to 7. A further
    // avatar needs an entry in each of them, a case in the switch below and a higher loop limit in
    // main.
    const Rgb backs[8] = {hex(0x2B7BE4), hex(0xE0529C), hex(0x2FAE4E), hex(0xF08A1C),
                          hex(0x8A44C8), hex(0x14A3A3), hex(0xC8283A), hex(0x3E4855)};
    const Rgb skins[8] = {hex(0xF6D2B0), hex(0xE9B48C), hex(0xC68A5E), hex(0xF3CBA5),
                          hex(0x8D5A3B), hex(0xF6D7B5), hex(0xDDA67C), hex(0xF1C7A0)};
    const Rgb hairs[8] = {hex(0x4A2E1A), hex(0xE8B83A), hex(0x1E1E22), hex(0xB5471E),
                          hex(0x2A1A12), hex(0x9A9A9A), hex(0x6B3F16), hex(0x1E1E22)};
    // A gold disc of radius 58 is covered by the backdrop of radius 54, which leaves a ring 4
    // units wide.
    draw::circle(cr, 60, 60, 58);
    draw::goldSource(cr, 2, 118);
    cairo_fill(cr);
    draw::circle(cr, 60, 60, 54);
    draw::radialGradient(cr, 60, 40, 70, lighter(backs[i], 0.25), darker(backs[i], 0.3));
    cairo_fill(cr);
    cairo_save(cr);
    // The clip keeps shoulders, hair and headwear inside the ring. It stays in force until the
    // restore just before saving.
    draw::circle(cr, 60, 60, 54);
    cairo_clip(cr);
    // Shoulders.
    cairo_save(cr);
    // The shoulders are a circle squashed to 0.62 of its height and centred near the bottom edge,
    // so only its upper part shows, from about y = 118 - 44 * 0.62 = 90.7 down.
    cairo_translate(cr, 60, 118);
    cairo_scale(cr, 1.0, 0.62);
    draw::circle(cr, 0, 0, 44);
    cairo_restore(cr);
    // Odd avatars wear dark clothes and even ones light.
    draw::setColor(cr, i % 2 ? hex(0x1D1F24) : hex(0xFBF6E9));
    cairo_fill(cr);
    // Long hair behind the head for some.
    if (i == 1 || i == 3) {
        // Has to be drawn before the head, which then covers its middle and leaves hair at the
        // sides.
        draw::roundedRect(cr, 32, 34, 56, 56, 24);
        draw::setColor(cr, hairs[i]);
        cairo_fill(cr);
    }
    draw::circle(cr, 60, 58, 24);
    draw::setColor(cr, skins[i]);
    cairo_fill(cr);
    // Hair cap.
    cairo_new_path(cr);
    // With y pointing down, pi is the left side and 1.5 pi the top, so this arc passes over the
    // crown of the head. The curve after it returns across the forehead as a fringe.
    cairo_arc(cr, 60, 56, 25, M_PI * 1.02, M_PI * 1.98);
    cairo_curve_to(cr, 76, 44, 48, 46, 35, 54);
    cairo_close_path(cr);
    draw::setColor(cr, hairs[i]);
    cairo_fill(cr);
    // Eyes and smile.
    draw::circle(cr, 51, 60, 2.6);
    draw::circle(cr, 69, 60, 2.6);
    draw::setColor(cr, pal::kInk);
    cairo_fill(cr);
    // The fill above has emptied the path. With a current point left, cairo_arc would first draw a
    // line from it to the start of the smile.
    cairo_arc(cr, 60, 64, 9, 0.2 * M_PI, 0.8 * M_PI);
    strokeRound(cr, 2.4, hex(0x8A3030));
    draw::circle(cr, 46, 68, 3.5);
    draw::circle(cr, 74, 68, 3.5);
    draw::setColor(cr, hex(0xFF7A7A), 0.35);
    cairo_fill(cr);
    // What sets each avatar apart goes on last, so that hats lie over the hair and glasses over
    // the eyes.
    switch (i) {
        case 0:  // cowboy hat
            cairo_save(cr);
            cairo_translate(cr, 60, 38);
            // Flattens a circle of radius 38 into a brim 9.5 units high from its centre. The hat's
            // body, drawn after it, is filled with the same brown because the source is unchanged.
            cairo_scale(cr, 1.0, 0.25);
            draw::circle(cr, 0, 0, 38);
            cairo_restore(cr);
            draw::setColor(cr, hex(0x8B5A2B));
            cairo_fill(cr);
            draw::roundedRect(cr, 44, 18, 32, 22, 8);
            cairo_fill(cr);
            break;
        case 1:  // bow
            // Two triangles that meet at the knot at (76, 36), one pointing in from each side.
            cairo_move_to(cr, 76, 36);
            cairo_line_to(cr, 88, 28);
            cairo_line_to(cr, 88, 44);
            cairo_close_path(cr);
            cairo_move_to(cr, 76, 36);
            cairo_line_to(cr, 64, 28);
            cairo_line_to(cr, 64, 44);
            cairo_close_path(cr);
            draw::setColor(cr, hex(0xFF4F8B));
            cairo_fill(cr);
            break;
        case 2:  // sunglasses
            // The lenses span x 42 to 57 and 63 to 78, which covers the eyes at 51 and 69. The
            // line drawn next bridges the 6 units between them.
            draw::roundedRect(cr, 42, 54, 15, 10, 3);
            draw::roundedRect(cr, 63, 54, 15, 10, 3);
            draw::setColor(cr, pal::kInk);
            cairo_fill(cr);
            cairo_move_to(cr, 57, 57);
            cairo_line_to(cr, 63, 57);
            strokeRound(cr, 2, pal::kInk);
            break;
        case 3:  // flower
            for (int k = 0; k < 5; ++k) {
                // Five petals, 72 degrees apart, on a circle of radius 5 around (40, 38). The
                // yellow centre is drawn later so that it lies over their inner edges.
                double a = k * 2 * M_PI / 5;
                draw::circle(cr, 40 + 5 * std::cos(a), 38 + 5 * std::sin(a), 4);
            }
            draw::setColor(cr, hex(0xFFFFFF));
            cairo_fill(cr);
            draw::circle(cr, 40, 38, 3);
            draw::setColor(cr, pal::kGold);
            cairo_fill(cr);
            break;
        case 4:  // top hat
            draw::roundedRect(cr, 36, 34, 48, 6, 3);
            draw::setColor(cr, pal::kInk);
            cairo_fill(cr);
            cairo_rectangle(cr, 44, 10, 32, 26);
            cairo_fill(cr);
            // The red band goes over the hat's body just above the brim, so it must be painted
            // after the body.
            cairo_rectangle(cr, 44, 28, 32, 5);
            draw::setColor(cr, hex(0xC8283A));
            cairo_fill(cr);
            break;
        case 5:  // dealer visor and bow tie
            cairo_save(cr);
            cairo_translate(cr, 60, 42);
            cairo_scale(cr, 1.0, 0.35);
            // Angles from 0 to pi give the lower half of the circle, which the scale flattens to
            // 10.5 units high: a visor that hangs down over the forehead.
            cairo_arc(cr, 0, 0, 30, 0, M_PI);
            cairo_restore(cr);
            draw::setColor(cr, hex(0x2FAE4E), 0.85);
            cairo_fill(cr);
            cairo_move_to(cr, 60, 92);
            cairo_line_to(cr, 48, 86);
            cairo_line_to(cr, 48, 98);
            cairo_close_path(cr);
            cairo_move_to(cr, 60, 92);
            cairo_line_to(cr, 72, 86);
            cairo_line_to(cr, 72, 98);
            cairo_close_path(cr);
            draw::setColor(cr, hex(0xC8283A));
            cairo_fill(cr);
            break;
        case 6:  // crown
            cairo_move_to(cr, 42, 38);
            cairo_line_to(cr, 40, 18);
            cairo_line_to(cr, 50, 28);
            cairo_line_to(cr, 60, 14);
            cairo_line_to(cr, 70, 28);
            cairo_line_to(cr, 80, 18);
            cairo_line_to(cr, 78, 38);
            cairo_close_path(cr);
            draw::goldSource(cr, 14, 38);
            cairo_fill(cr);
            break;
        default:  // headphones
            // The upper half circle has radius 29, outside the hair's 25, so the headband passes
            // over the hair. Its ends at x = 31 and 89 run into the ear cups.
            cairo_arc(cr, 60, 58, 29, M_PI, 2 * M_PI);
            strokeRound(cr, 5, hex(0xE2B64A));
            draw::roundedRect(cr, 27, 52, 10, 18, 4);
            draw::roundedRect(cr, 83, 52, 10, 18, 4);
            draw::setColor(cr, hex(0xE2B64A));
            cairo_fill(cr);
            break;
    }
    // Ends the clip set up for the figure.
    cairo_restore(cr);
    save(c, "avatar" + std::to_string(i));
}

void chipFrames() {
    for (int i = 0; i < 8; ++i) {
        Canvas c(64, 64);
        // Half a turn in eight frames; the chip looks the same after it.
        double x_scale = std::cos(i * M_PI / 8);
        double edge = std::sin(i * M_PI / 8);
        cairo_t* cr = c.cr();
        // Only frame 0, seen straight on, has no edge to draw; frame 1 already has a sine of 0.38.
        if (edge > 0.05) {
            // The coin edge shows as a band beside the face.
            draw::roundedRect(cr, 32 - std::fabs(x_scale) * 28 - 1, 4, std::fabs(x_scale) * 56 + 5 * edge + 2, 56,
                              std::max(1.0, std::fabs(x_scale) * 28));
            draw::setColor(cr, darker(kHouseChip.body, 0.35));
            cairo_fill(cr);
        }
        // Drawn over the band. The lower limit of 0.08 keeps a thin face in frame 4, where the
        // cosine is practically 0.
        drawChip(cr, 32, 32, 28, kHouseChip, "", std::max(0.08, std::fabs(x_scale)));
        save(c, "chipfly" + std::to_string(i));
    }
}

void bigIcons() {
    {
        Canvas c(100, 100);
        cairo_t* cr = c.cr();
        draw::softShadow(c, [](cairo_t* s) { draw::roundedRect(s, 12, 26, 76, 58, 10); }, 0, 2, 3, 0.5);
        // The antenna goes in before the body. Its lowest point touches the body's top edge at y =
        // 24, so the body covers the lower part of the rounded stroke.
        cairo_move_to(cr, 38, 12);
        cairo_line_to(cr, 50, 24);
        cairo_line_to(cr, 62, 12);
        strokeRound(cr, 4, hex(0x3E4855));
        draw::roundedRect(cr, 12, 24, 76, 58, 10);
        draw::verticalGradient(cr, 24, 82, hex(0x5B6673), hex(0x2E353E));
        cairo_fill(cr);
        draw::roundedRect(cr, 18, 30, 54, 46, 6);
        draw::verticalGradient(cr, 30, 76, hex(0x5ED0FF), hex(0x1E7BD0));
        cairo_fill(cr);
        // A play triangle near the middle of the screen, which spans 18 to 72 by 30 to 76.
        cairo_move_to(cr, 39, 43);
        cairo_line_to(cr, 53, 53);
        cairo_line_to(cr, 39, 63);
        cairo_close_path(cr);
        draw::setColor(cr, kWhite);
        cairo_fill(cr);
        draw::circle(cr, 80, 42, 3.5);
        draw::circle(cr, 80, 54, 3.5);
        draw::goldSource(cr, 38, 58);
        cairo_fill(cr);
        save(c, "btn_video");
    }
    {
        Canvas c(120, 120);
        cairo_t* cr = c.cr();
        // The glow must come first, so that the box drawn over it leaves only the light around the
        // outline.
        draw::glowAround(c, [](cairo_t* s) { draw::roundedRect(s, 22, 44, 76, 62, 8); }, 10, hex(0xFFD866), 0.8);
        draw::roundedRect(cr, 22, 50, 76, 58, 8);
        draw::verticalGradient(cr, 50, 108, hex(0xE23A48), hex(0x9A1A28));
        cairo_fill(cr);
        // The lid is 6 units wider than the box on each side and overlaps its top from 50 to 58,
        // so it has to follow the box.
        draw::roundedRect(cr, 16, 38, 88, 20, 6);
        draw::verticalGradient(cr, 38, 58, hex(0xF2505C), hex(0xB8202E));
        cairo_fill(cr);
        // The ribbon runs over lid and box together, centred on x = 60.
        cairo_rectangle(cr, 53, 38, 14, 70);
        draw::goldSource(cr, 38, 108);
        cairo_fill(cr);
        // Bow.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 60, 38);
            cairo_curve_to(cr, 60 + side * 10, 14, 60 + side * 34, 18, 60 + side * 22, 38);
            cairo_close_path(cr);
            draw::goldSource(cr, 14, 38);
            cairo_fill(cr);
        }
        save(c, "gift");
    }
}

// Works in its own 256 unit space and saves straight to the given folder, not through save() and
// its shared one.
void appIcon(const std::string& icons_dir) {
    Canvas c(256, 256, 1.0);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 8, 8, 240, 240, 52);
    draw::radialGradient(cr, 128, 100, 190, hex(0x1E8A55), hex(0x0A3A24));
    cairo_fill(cr);
    draw::roundedRect(cr, 14, 14, 228, 228, 46);
    cairo_set_line_width(cr, 5);
    draw::goldSource(cr, 14, 242);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // The first card, an ace of spades, stands left of the middle and tilts left; the second,
        // a jack of hearts, stands right, tilts right and overlaps it.
        cairo_translate(cr, 128 + (i ? 28 : -28), 118);
        cairo_rotate(cr, i ? 0.22 : -0.22);
        // The card is drawn around the origin, from -46 to 46 and -66 to 66, so the rotation above
        // turns it about its own centre.
        draw::roundedRect(cr, -46, -66, 92, 132, 10);
        draw::setColor(cr, kWhite);
        cairo_fill(cr);
        cairo_new_path(cr);
        draw::suitPath(cr, i ? draw::Suit::Heart : draw::Suit::Spade, 0, 4, 52);
        draw::setColor(cr, i ? pal::kCardRed : pal::kCardBlack);
        cairo_fill(cr);
        draw::textCentered(cr, i ? "J" : "A", -28, -44, 24, true, i ? pal::kCardRed : pal::kCardBlack);
        cairo_restore(cr);
    }
    // Drawn after both cards, so the chip lies on top of them at the lower right.
    drawChip(cr, 186, 192, 40, kHouseChip, "21");
    c.save(icons_dir + "/app_icon.png");
}

}  // namespace

// Returns 2 with a usage line unless exactly two folders are given, and 0 after the drawing calls
// have run.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Common sprite dir> <Icons dir>\n", argv[0]);
        return 2;
    }
    // Must come before the calls below, because save() builds its paths from it. Among themselves
    // those calls can run in any order.
    g_dir = argv[1];
    panels();
    smallParts();
    // The limit matches the eight entries in avatar()'s colour tables.
    for (int i = 0; i < 8; ++i) avatar(i);
    chipFrames();
    bigIcons();
    appIcon(argv[2]);
    return 0;
}
