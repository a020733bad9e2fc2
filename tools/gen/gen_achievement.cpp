// Achievement medals, one emblem per achievement 0..39, and the locked one.
// Usage: bj_gen_achievement <Achievement sprite dir>
#include "art/Canvas.h"
#include "art/Chip.h"
#include "art/Draw.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// main() sets this once, before the first path is built from it.
std::string g_dir;
const Rgb kWhite = hex(0xFFFFFF);

// Medal colours by family, so related achievements read as a set.
const Rgb kGeneral = hex(0x2B7BE4);
// familyColor() picks the medal colours by id. kGeneral, kAction and kDouble also appear inside
// emblems (play arrow, plus sign, chips), so changing one of them alters those drawings too.
const Rgb kAction = hex(0x2FAE4E);
const Rgb kDouble = hex(0xE08A1E);
const Rgb kPair = hex(0x8A44C8);
const Rgb kTwentyOne = hex(0xC8283A);

// Laid out for a 96 x 96 canvas with the disc centred on (48, 44), and painted back to front:
// ribbons, shadow, rim, face, ring. When locked is set, greys replace the family colour and
// `color` isn't read.
void medal(Canvas& c, Rgb color, bool locked) {
    cairo_t* cr = c.cr();
    // Ribbon tails behind the medal.
    for (int side = -1; side <= 1; side += 2) {
        // side mirrors the tail about x = 48: the outer tip lies at 22 or 74. The point at y = 88
        // between 92 and 95 cuts the fork, and the last point crosses the centre line so the two
        // tails overlap behind the disc.
        cairo_new_path(cr);
        cairo_move_to(cr, 48 + side * 8, 60);
        cairo_line_to(cr, 48 + side * 26, 92);
        cairo_line_to(cr, 48 + side * 17, 88);
        cairo_line_to(cr, 48 + side * 12, 95);
        cairo_line_to(cr, 48 - side * 4, 64);
        cairo_close_path(cr);
        draw::setColor(cr, locked ? hex(0x5B626C) : darker(color, 0.15));
        cairo_fill(cr);
    }
    // Painted after the ribbons so that the shadow falls on them.
    draw::softShadow(c, [](cairo_t* s) { draw::circle(s, 48, 44, 38); }, 0, 2, 2.5, 0.5);
    // Scalloped gold rim.
    cairo_new_path(cr);
    // The radius alternates between 40 and 37.5 every 7.5 degrees, which makes 24 points. The
    // outline reaches from y = 4 to y = 84, the span of the gradients below.
    for (int i = 0; i < 48; ++i) {
        double a = i * 2 * M_PI / 48;
        double r = (i % 2 == 0) ? 40 : 37.5;
        cairo_line_to(cr, 48 + r * std::cos(a), 44 + r * std::sin(a));
    }
    cairo_close_path(cr);
    if (locked)
        draw::verticalGradient(cr, 4, 84, hex(0xB8BEC8), hex(0x6F7782));
    else
        draw::goldSource(cr, 4, 84);
    cairo_fill(cr);
    // Radius 33 stays inside the rim's smallest radius, so at least 4.5 units of rim remain
    // visible. The gradient centre sits 10 units above the disc's centre to suggest light from
    // above.
    draw::circle(cr, 48, 44, 33);
    if (locked)
        draw::radialGradient(cr, 48, 34, 42, hex(0x8A9099), hex(0x3E4450));
    else
        draw::radialGradient(cr, 48, 34, 42, lighter(color, 0.3), darker(color, 0.35));
    cairo_fill(cr);
    draw::circle(cr, 48, 44, 29.5);
    cairo_set_line_width(cr, 1);
    draw::setColor(cr, kWhite, 0.35);
    cairo_stroke(cr);
}

// Filling also clears the current path, so the next shape can start at once.
void whiteFill(cairo_t* cr) {
    draw::setColor(cr, kWhite);
    cairo_fill(cr);
}
// The round caps, joins and width stay set on the context after the call, and later strokes
// inherit them.
void whiteStroke(cairo_t* cr, double w) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, w);
    draw::setColor(cr, kWhite);
    cairo_stroke(cr);
}

// (x, y) is the card's centre and rot is in radians, clockwise when positive. An empty rank leaves
// the card blank. The save and restore keep the turned axes, line width and colour from reaching
// the caller.
void miniCard(cairo_t* cr, double x, double y, double rot, const std::string& rank, bool red, double w = 18) {
    const double h = w * 1.4;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Translating before rotating makes the card turn about its own centre, which is why the rest
    // is drawn around (0, 0).
    cairo_rotate(cr, rot);
    draw::roundedRect(cr, -w / 2, -h / 2, w, h, 2.5);
    draw::setColor(cr, kWhite);
    // Keeps the outline for the grey border stroke.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    draw::setColor(cr, hex(0x777777));
    cairo_stroke(cr);
    if (!rank.empty()) {
        double size = draw::fitSize(cr, rank, w * 0.7, true, w * 0.85);
        draw::textCentered(cr, rank, 0, 0, size, true, red ? pal::kCardRed : pal::kCardBlack);
    }
    cairo_restore(cr);
}

// Centred on the medal's axis. `size` is an upper limit: text wider than 46 units is shrunk to
// stay inside the inner ring.
void label(cairo_t* cr, const std::string& text, double cy, double size, Rgb color = kWhite) {
    double s = draw::fitSize(cr, text, size, true, 46);
    draw::textCentered(cr, text, 48, cy, s, true, color);
}

void goldStar(cairo_t* cr, double x, double y, double r) {
    draw::star(cr, x, y, r, r * 0.45, 5);
    draw::goldSource(cr, y - r, y + r);
    cairo_fill(cr);
}

// Draws the symbol for one id over a finished medal, starting from an empty path. Ids 23 and up
// share drawings by range in the default branch. Colours and line settings are left changed, which
// is harmless while main() gives each medal a new canvas.
void emblem(cairo_t* cr, int id) {
    const double cx = 48, cy = 44;
    switch (id) {
        case 0: drawChip(cr, cx, cy, 20, ChipLook{hex(0xC8283A), kWhite, hex(0x9A1A28)}, ""); break;
        case 1:  // hand master: three stacked wins
            // The stars stand at x = 34, 48 and 62, the middle one 10 units higher.
            for (int i = 0; i < 3; ++i) goldStar(cr, 34 + i * 14, 50 - (i == 1 ? 10 : 0), 8);
            label(cr, "WIN", 62, 10);
            break;
        case 2:  // the dealer's hand: a frowning mask
            draw::circle(cr, cx, cy, 17);
            whiteFill(cr);
            draw::circle(cr, 42, 40, 2.3);
            draw::circle(cr, 54, 40, 2.3);
            draw::setColor(cr, pal::kInk);
            cairo_fill(cr);
            // With y pointing down, these angles pass over the top of the circle, so the mouth
            // curves downwards at its ends.
            cairo_arc(cr, cx, 56, 7, 1.2 * M_PI, 1.8 * M_PI);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
            break;
        case 3:  // good fortune: four-leaf clover
            for (int i = 0; i < 4; ++i) {
                double a = i * M_PI / 2 + M_PI / 4;
                cairo_new_path(cr);
                cairo_save(cr);
                cairo_translate(cr, cx + 8 * std::cos(a), cy + 8 * std::sin(a));
                // This turn points the lower tip of an upright heart at the clover's centre. The
                // leaves sit on the diagonals, 8 units out.
                cairo_rotate(cr, a + M_PI / 2);
                draw::suitPath(cr, draw::Suit::Heart, 0, 0, 15);
                cairo_restore(cr);
                whiteFill(cr);
            }
            cairo_move_to(cr, cx, cy);
            cairo_curve_to(cr, cx + 2, cy + 10, cx + 6, cy + 16, cx + 10, cy + 20);
            whiteStroke(cr, 2.5);
            break;
        case 4: {  // rich man: money bag
            cairo_new_path(cr);
            cairo_move_to(cr, 42, 28);
            cairo_line_to(cr, 54, 28);
            cairo_line_to(cr, 51, 34);
            // The two curves use control points mirrored about x = 48, so an edit to one side
            // needs the same edit on the other.
            cairo_curve_to(cr, 66, 40, 68, 62, 48, 62);
            cairo_curve_to(cr, 28, 62, 30, 40, 45, 34);
            cairo_close_path(cr);
            draw::goldSource(cr, 28, 62);
            cairo_fill(cr);
            label(cr, "$", 50, 16, hex(0x5A3E00));
            break;
        }
        case 5:  // god of gamblers: crown
            cairo_new_path(cr);
            cairo_move_to(cr, 30, 56);
            cairo_line_to(cr, 28, 32);
            cairo_line_to(cr, 39, 44);
            cairo_line_to(cr, 48, 28);
            cairo_line_to(cr, 57, 44);
            cairo_line_to(cr, 68, 32);
            cairo_line_to(cr, 66, 56);
            cairo_close_path(cr);
            draw::goldSource(cr, 28, 56);
            cairo_fill(cr);
            draw::circle(cr, 48, 50, 3);
            draw::setColor(cr, hex(0xC8283A));
            cairo_fill(cr);
            break;
        case 6:  // make money: video with a coin
            draw::roundedRect(cr, 29, 31, 32, 24, 4);
            whiteFill(cr);
            cairo_move_to(cr, 41, 37);
            cairo_line_to(cr, 50, 43);
            cairo_line_to(cr, 41, 49);
            cairo_close_path(cr);
            draw::setColor(cr, kGeneral);
            cairo_fill(cr);
            draw::circle(cr, 62, 56, 8);
            draw::goldSource(cr, 48, 64);
            cairo_fill(cr);
            break;
        case 7:  // hit
            miniCard(cr, cx, cy, 0.1, "", false, 22);
            // Both bars go into one path, so a single stroke paints the plus.
            cairo_move_to(cr, cx + 1, cy - 8);
            cairo_line_to(cr, cx + 1, cy + 8);
            cairo_move_to(cr, cx - 7, cy);
            cairo_line_to(cr, cx + 9, cy);
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            draw::setColor(cr, kAction);
            cairo_stroke(cr);
            break;
        case 8:  // stand: palm
            draw::roundedRect(cr, 38, 44, 22, 18, 7);
            whiteFill(cr);
            for (int i = 0; i < 4; ++i) {
                // The fingers are 5.8 apart and 5 wide, which leaves a narrow gap. The outer two
                // start 4 units lower, and all reach below y = 44, where the palm begins, so they
                // join it.
                draw::pill(cr, 38 + i * 5.8, 27 + (i == 0 || i == 3 ? 4 : 0), 5, 22);
                whiteFill(cr);
            }
            break;
        case 9:  // double
            drawChip(cr, 40, 48, 12, ChipLook{kWhite, kDouble, kDouble}, "");
            drawChip(cr, 56, 40, 12, ChipLook{kWhite, kDouble, kDouble}, "");
            label(cr, "x2", 62, 11);
            break;
        case 10:
        case 11:
        case 12:
        case 13:  // doubles started from 8, 9, 10 and 11
            // Ids 10 to 13 give the labels 8 to 11.
            label(cr, std::to_string(id - 2), 40, 22);
            label(cr, "x2", 60, 11, pal::kGoldLight);
            break;
        case 14:  // split
            miniCard(cr, 39, cy, -0.35, "", false);
            miniCard(cr, 57, cy, 0.35, "", false);
            break;
        case 15:  // surrender: flag
            cairo_move_to(cr, 38, 28);
            cairo_line_to(cr, 38, 62);
            whiteStroke(cr, 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, 39, 29);
            cairo_curve_to(cr, 46, 25, 51, 34, 60, 30);
            // The lower edge repeats the upper one 16 units down, in reverse, so the waving flag
            // keeps an even height.
            cairo_line_to(cr, 60, 46);
            cairo_curve_to(cr, 51, 50, 46, 41, 39, 45);
            cairo_close_path(cr);
            whiteFill(cr);
            break;
        case 16:  // pairs
            miniCard(cr, 41, cy, -0.2, "8", false);
            miniCard(cr, 55, cy, 0.2, "8", true);
            break;
        case 17:
        case 18:
        case 19:
        case 20: {  // pairs of jacks, queens, kings and aces
            // Indexed by id - 17, so the order must follow the case labels: 17 is the jack, 20 the
            // ace.
            const char* r[] = {"J", "Q", "K", "A"};
            miniCard(cr, 41, cy, -0.2, r[id - 17], false);
            miniCard(cr, 55, cy, 0.2, r[id - 17], true);
            break;
        }
        case 21:  // blackjack
            miniCard(cr, 41, cy, -0.2, "A", false);
            miniCard(cr, 55, cy, 0.2, "K", true);
            goldStar(cr, 66, 28, 6);
            break;
        case 22:  // lucky sevens
            label(cr, "777", 44, 18, pal::kGoldLight);
            break;
        default:
            if (id >= 23 && id <= 27) {  // 21 made of 7, 6, 5, 4 or 3 cards
                // Id 23 gives 7 cards and id 27 gives 3.
                const int cards = 30 - id;
                for (int i = 0; i < cards; ++i) {
                    // Spreads the fan evenly around upright in steps of 0.22 radians: seven cards
                    // run from -0.66 to 0.66, three from -0.22 to 0.22.
                    double a = (i - (cards - 1) / 2.0) * 0.22;
                    // The same angle places and tilts the card. Seven cards spread from about x =
                    // 37 to 59, with the outer ones slightly lower; later cards overlap earlier
                    // ones.
                    miniCard(cr, cx + 18 * std::sin(a), 40 - 4 * std::cos(a) + 4, a, "", false, 12);
                }
                label(cr, "21", 57, 14, pal::kGoldLight);
            } else if (id >= 28 && id <= 33) {  // room pro: trophy
                // All six ids get the same trophy; the room shows only in the medal colour from
                // familyColor().
                cairo_new_path(cr);
                cairo_move_to(cr, 36, 28);
                cairo_line_to(cr, 60, 28);
                cairo_curve_to(cr, 60, 44, 54, 50, 48, 50);
                cairo_curve_to(cr, 42, 50, 36, 44, 36, 28);
                cairo_close_path(cr);
                draw::goldSource(cr, 28, 50);
                cairo_fill(cr);
                cairo_rectangle(cr, 45.5, 49, 5, 7);
                cairo_rectangle(cr, 39, 56, 18, 5);
                // The stem and base reuse the gold source set for the cup, since a fill leaves the
                // source in place.
                cairo_fill(cr);
                for (int side = -1; side <= 1; side += 2) {
                    cairo_new_path(cr);
                    cairo_arc(cr, 48 + side * 13, 35, 5, 0, 2 * M_PI);
                    cairo_set_line_width(cr, 2.2);
                    draw::setColor(cr, pal::kGold);
                    cairo_stroke(cr);
                }
                goldStar(cr, 48, 37, 5);
            } else {  // room patron: the table's spade with a star ring
                cairo_new_path(cr);
                // As with the trophies, only the medal colour tells these rooms apart.
                draw::suitPath(cr, draw::Suit::Spade, cx, cy - 2, 26);
                whiteFill(cr);
                for (int i = 0; i < 5; ++i) {
                    // Pi / 2 points down, so the five stars form an arc under the spade: the
                    // middle one at (48, 68), the outer ones near x = 30 and 66, y = 61.
                    double a = M_PI / 2 + (i - 2) * 0.42;
                    cairo_new_path(cr);
                    draw::star(cr, cx + 24 * std::cos(a), cy + 4 + 20 * std::sin(a), 3.4, 1.5, 5);
                    // The gradient has the same span for all five stars, so they're shaded as one
                    // band.
                    draw::goldSource(cr, cy + 10, cy + 30);
                    cairo_fill(cr);
                }
            }
            break;
    }
}

// The ranges must stay in step with the cases in emblem(), or a symbol lands on another family's
// colour. Split and surrender, 14 and 15, go back to the action colour.
Rgb familyColor(int id) {
    if (id == 0 || (id >= 1 && id <= 6)) return kGeneral;
    if (id >= 7 && id <= 8) return kAction;
    if (id >= 9 && id <= 13) return kDouble;
    if (id == 14 || id == 15) return kAction;
    if (id >= 16 && id <= 20) return kPair;
    if (id >= 21 && id <= 27) return kTwentyOne;
    // Ids 28 and 34 both use kRoom[0]; the patron medal is just darker than the pro one. The last
    // line takes any remaining id, so 39 is the highest that stays within the six rooms.
    if (id >= 28 && id <= 33) return darker(pal::kRoom[id - 28], 0.15);
    return darker(pal::kRoom[id - 34], 0.3);
}

}  // namespace

// Writes achieve0.png to achieve39.png and then achieve_locked.png. A wrong argument count returns
// 2 before anything is drawn.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Achievement sprite dir>\n", argv[0]);
        return 2;
    }
    g_dir = argv[1];
    for (int id = 0; id < 40; ++id) {
        // A new canvas per medal keeps pixels, path and line settings from carrying over to the
        // next.
        Canvas c(96, 96);
        medal(c, familyColor(id), false);
        cairo_new_path(c.cr());
        emblem(c.cr(), id);
        c.save(g_dir + "/achieve" + std::to_string(id) + ".png");
    }
    Canvas c(96, 96);
    medal(c, hex(0x6F7782), true);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // An arc from pi to 0 runs on through 3/2 pi, the top, and so forms the padlock's shackle. Its
    // ends meet the upper edge of the body at y = 38.
    cairo_arc(cr, 48, 38, 8, M_PI, 0);
    cairo_set_line_width(cr, 4);
    draw::setColor(cr, kWhite, 0.9);
    cairo_stroke(cr);
    draw::roundedRect(cr, 36, 38, 24, 20, 4);
    draw::setColor(cr, kWhite, 0.9);
    cairo_fill(cr);
    draw::circle(cr, 48, 47, 3);
    // The keyhole repeats the outer grey of the locked face, so it looks like an opening in the
    // lock.
    draw::setColor(cr, hex(0x3E4450));
    cairo_fill(cr);
    c.save(g_dir + "/achieve_locked.png");
    return 0;
}
