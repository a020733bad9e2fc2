// Card faces of one style: 52 sprites of 100x150 units, plus (style 0) the
// back and the shadow. Usage: bj_gen_cards <sprites dir> <style 0..3>
#include "art/Canvas.h"
#include "art/Draw.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using draw::Suit;

// Layout size of a card in units, with x running right and y running down from the top left
// corner. The blank, the four face styles, the back and the preview are laid out in it, so a
// change here moves the centred parts but not the many fixed positions in the face functions, such
// as the pip boxes and court panels.
constexpr double kW = 100;
constexpr double kH = 150;
// Corner radius of the card outline, also used for the shadow. Frames drawn further in subtract
// from it, such as 7 - 2 = 5 for the tinted border of style 3, so that their corners nest inside
// the outer one.
constexpr double kRadius = 7;

// Ties a suit to the word that goes into its file names; the drawing code uses only the enum
// value.
struct SuitInfo {
    Suit suit;
    const char* name;
};
constexpr SuitInfo kSuits[4] = {
    {Suit::Club, "club"}, {Suit::Diamond, "diamond"}, {Suit::Spade, "spade"}, {Suit::Heart, "heart"}};

// The rank indexes the table directly, so n must lie within 0 to 13. The blank entry at 0 keeps
// ranks one-based: 1 gives "A", 11 gives "J" and 13 gives "K".
std::string rankText(int n) {
    static const char* names[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return names[n];
}

// Only style 3 gives each suit its own colour. The other styles, and any suit value the switch
// does not name, end at the red and black rule in the last line.
Rgb suitColor(Suit s, int style) {
    if (style == 3) {
        switch (s) {
            case Suit::Spade: return pal::kCardBlack;
            case Suit::Heart: return pal::kCardRed;
            case Suit::Club: return pal::kFreshClub;
            case Suit::Diamond: return pal::kFreshDiamond;
        }
    }
    return (s == Suit::Heart || s == Suit::Diamond) ? pal::kCardRed : pal::kCardBlack;
}

// Lays down the card body. It has to run before a face is drawn, because its fill covers the whole
// card area.
void cardBlank(cairo_t* cr) {
    draw::roundedRect(cr, 0.5, 0.5, kW - 1, kH - 1, kRadius);
    draw::verticalGradient(cr, 0, kH, hex(0xFFFFFF), hex(0xF6F2E8));
    // Keeps the outline after filling, so the stroke below follows the same path.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    draw::setColor(cr, hex(0xB9B2A2));
    cairo_stroke(cr);
}

// Paints one suit symbol at (cx, cy). The origin is moved there first, so that flip turns the
// symbol about its own position and not about the card's corner.
void fillSuit(cairo_t* cr, Suit s, double cx, double cy, double size, Rgb color, bool flip = false) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (flip) cairo_rotate(cr, M_PI);
    // The path is not part of what cairo_save stores, so points left over from earlier drawing
    // would be filled along with the symbol.
    cairo_new_path(cr);
    draw::suitPath(cr, s, 0, 0, size);
    draw::setColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws fn twice: as is and turned half round about the card centre.
template <class Fn>
void twice(cairo_t* cr, Fn fn) {
    // fn runs once in the caller's coordinates and once turned, so it must leave the transform as
    // it found it, or the second copy lands elsewhere.
    fn();
    cairo_save(cr);
    // Moving the centre to the origin, turning by half a circle and moving back sends (x, y) to
    // (100 - x, 150 - y). An index at (11.5, 15) reappears at (88.5, 135), upside down.
    cairo_translate(cr, kW / 2, kH / 2);
    cairo_rotate(cr, M_PI);
    cairo_translate(cr, -kW / 2, -kH / 2);
    fn();
    cairo_restore(cr);
}

// Draws the rank with its suit beneath it in the top left corner, and through twice() again in the
// bottom right. cx is the shared centre line and rank_cy the middle of the rank text.
void cornerIndex(cairo_t* cr, int n, Suit s, Rgb color, double rank_size, double suit_size, double cx,
                 double rank_cy) {
    twice(cr, [&] {
        std::string r = rankText(n);
        // The width allowed for the text grows with the rank size: 19 * 1.05 = 19.95 units in
        // style 0. The two-character "10" is the widest case to check when sizes change.
        double size = draw::fitSize(cr, r, rank_size, true, rank_size * 1.05);
        draw::textCentered(cr, r, cx, rank_cy, size, true, color);
        // Placed from rank_size and not from the fitted size, so the suit sits at the same height
        // for each rank. In style 0 that is 15 + 19 * 0.5 + 11 * 0.75 = 32.75.
        fillSuit(cr, s, cx, rank_cy + rank_size * 0.5 + suit_size * 0.75, suit_size, color);
    });
}

// Classic pip positions in a pip box, as fractions: (x, y, upside down).
struct Pip {
    // Fractions of the box: 0 is the left or top edge, 1 the right or bottom edge. The orientation
    // is not stored; pips() derives it from y.
    double x, y;
};
// Only 2 to 10 have a layout. The ace and the courts get an empty list, so pips() would draw
// nothing for them; the face functions handle those ranks in their own branches.
std::vector<Pip> pipLayout(int n) {
    const double l = 0, c = 0.5, r = 1;
    switch (n) {
        case 2: return {{c, 0}, {c, 1}};
        case 3: return {{c, 0}, {c, 0.5}, {c, 1}};
        case 4: return {{l, 0}, {r, 0}, {l, 1}, {r, 1}};
        case 5: return {{l, 0}, {r, 0}, {c, 0.5}, {l, 1}, {r, 1}};
        case 6: return {{l, 0}, {r, 0}, {l, 0.5}, {r, 0.5}, {l, 1}, {r, 1}};
        // The single centre pip sits between the first two rows and has no partner below, so the
        // seven is the one layout here that changes when the card is turned round.
        case 7: return {{l, 0}, {r, 0}, {c, 0.25}, {l, 0.5}, {r, 0.5}, {l, 1}, {r, 1}};
        case 8: return {{l, 0}, {r, 0}, {c, 0.25}, {l, 0.5}, {r, 0.5}, {c, 0.75}, {l, 1}, {r, 1}};
        case 9:
            return {{l, 0}, {r, 0}, {l, 1.0 / 3}, {r, 1.0 / 3}, {c, 0.5}, {l, 2.0 / 3}, {r, 2.0 / 3}, {l, 1}, {r, 1}};
        case 10:
            // The side columns have four rows at 0, 1/3, 2/3 and 1. The centre pips lie halfway
            // between the outer pairs of rows, at 1/6 and 5/6.
            return {{l, 0},           {r, 0},     {c, 1.0 / 6}, {l, 1.0 / 3}, {r, 1.0 / 3},
                    {l, 2.0 / 3},     {r, 2.0 / 3}, {c, 5.0 / 6}, {l, 1},       {r, 1}};
        default: return {};
    }
}

// Scales the layout into the box from (x0, y0) to (x1, y1). The box bounds the pip centres, so
// symbols reach about half their size beyond it.
void pips(cairo_t* cr, int n, Suit s, Rgb color, double x0, double y0, double x1, double y1, double size) {
    for (const Pip& p : pipLayout(n)) {
        // With style 0's box of 32 to 68 by 28 to 122, the seven's centre pip (0.5, 0.25) lands at
        // x = 32 + 36 * 0.5 = 50 and y = 28 + 94 * 0.25 = 51.5.
        double x = x0 + (x1 - x0) * p.x;
        double y = y0 + (y1 - y0) * p.y;
        // Pips below the middle stand on their heads. The small margin keeps a middle row at 0.5
        // upright even if its value carries a rounding error.
        fillSuit(cr, s, x, y, size, color, p.y > 0.5 + 1e-6);
    }
}

// A simple double-ended court figure in the traditional manner.
void courtFigure(cairo_t* cr, int n, Suit s, Rgb suit_color, double x0, double y0, double x1, double y1) {
    // The figure mixes fractions of the panel with fixed offsets in units, so it follows moderate
    // size changes but does not scale exactly. For the panel passed by faceStandard, w is 44, h is
    // 106 and the centre is (50, 75), the centre of the card.
    const double w = x1 - x0;
    const double h = y1 - y0;
    const double cx = (x0 + x1) / 2;
    const double cy = (y0 + y1) / 2;
    // 11 is the jack and 12 the queen; any other value is dressed as the king. Later branches on n
    // in this function follow the same split.
    const Rgb robe_main = (n == 11) ? hex(0x2F5FB8) : (n == 12) ? hex(0xC8283A) : hex(0xB9262F);
    const Rgb robe_second = (n == 11) ? hex(0xD9A521) : (n == 12) ? hex(0x2F5FB8) : hex(0xE0B13C);
    const Rgb skin = hex(0xF6D7B5);
    const Rgb hair = (n == 12) ? hex(0xE3B341) : hex(0x5A3A22);

    // This outer save brackets the panel clip, which holds for both halves and is lifted before
    // the frame is stroked.
    cairo_save(cr);
    draw::roundedRect(cr, x0, y0, w, h, 3);
    draw::setColor(cr, hex(0xFFFDF6));
    // The path must survive the fill, because the clip on the next line is made from it.
    cairo_fill_preserve(cr);
    cairo_clip(cr);

    // Draws the upper half of the figure. It is called once as is and once under a half turn,
    // which carries its clip rectangle and everything drawn in it to the lower half.
    auto half = [&] {
        cairo_save(cr);
        // Limits drawing to the half above the centre line. The robe and sash run 1 or 2 units
        // past that line on purpose and are cut here, so they meet it without a gap.
        cairo_rectangle(cr, x0, y0, w, h / 2);
        cairo_clip(cr);
        // Robe: shoulders sweeping to the centre line.
        cairo_new_path(cr);
        cairo_move_to(cr, x0 - 2, cy + 2);
        cairo_curve_to(cr, x0 + 2, y0 + h * 0.28, cx - w * 0.3, y0 + h * 0.27, cx, y0 + h * 0.27);
        cairo_curve_to(cr, cx + w * 0.3, y0 + h * 0.27, x1 - 2, y0 + h * 0.28, x1 + 2, cy + 2);
        cairo_close_path(cr);
        draw::setColor(cr, robe_main);
        cairo_fill(cr);
        // Robe trim: a collar band and a sash.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w * 0.22, y0 + h * 0.28);
        cairo_line_to(cr, cx + w * 0.22, y0 + h * 0.28);
        cairo_line_to(cr, cx + w * 0.08, y0 + h * 0.36);
        cairo_line_to(cr, cx - w * 0.08, y0 + h * 0.36);
        cairo_close_path(cr);
        draw::setColor(cr, robe_second);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + w * 0.08, y0 + h * 0.36);
        cairo_line_to(cr, x0 + w * 0.2, y0 + h * 0.33);
        cairo_line_to(cr, x1 - w * 0.1, cy + 1);
        cairo_line_to(cr, x1 - w * 0.25, cy + 1);
        cairo_close_path(cr);
        draw::setColor(cr, robe_second);
        cairo_fill(cr);
        // Ermine dots on the robe.
        for (int i = 0; i < 4; ++i) {
            // The dots step right by 0.06 of the width and down by 0.015 of the height, so the row
            // slants from (0.12, 0.42) to (0.30, 0.465).
            draw::circle(cr, x0 + w * (0.12 + 0.06 * i), y0 + h * (0.42 + 0.015 * i), 1.1);
        }
        draw::setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        // Head, hair and face.
        const double hx = cx;
        // Head centre and radius, from which the face, beard and headwear are placed. For the 44
        // by 106 panel they come to about y = 41.6 and a radius of 7.0.
        const double hy = y0 + h * 0.185;
        const double hr = w * 0.16;
        // The hair is a larger disc that the face then covers. Its radius is 1.6 more and its
        // centre 0.5 higher, which leaves a rim of 2.1 units at the top and 1.1 at the chin.
        draw::circle(cr, hx, hy + 1, hr + 1.6);
        draw::setColor(cr, hair);
        cairo_fill(cr);
        draw::circle(cr, hx, hy + 1.5, hr);
        draw::setColor(cr, skin);
        cairo_fill(cr);
        draw::circle(cr, hx - hr * 0.38, hy + 0.8, 0.9);
        draw::circle(cr, hx + hr * 0.38, hy + 0.8, 0.9);
        draw::setColor(cr, pal::kInk);
        cairo_fill(cr);
        cairo_new_path(cr);
        // With y pointing down, angles from 0.2 to 0.8 of pi run along the lower side of the
        // circle, which makes a smile.
        cairo_arc(cr, hx, hy + 3, hr * 0.35, 0.2 * M_PI, 0.8 * M_PI);
        cairo_set_line_width(cr, 0.8);
        draw::setColor(cr, hex(0xA23A3A));
        cairo_stroke(cr);
        if (n == 13) {
            // Beard.
            cairo_new_path(cr);
            cairo_move_to(cr, hx - hr * 0.9, hy + 2);
            // The first curve dips deep below the chin and the second returns higher up, so the
            // fill is a crescent that leaves the upper face open.
            cairo_curve_to(cr, hx - hr * 0.8, hy + hr * 1.6, hx + hr * 0.8, hy + hr * 1.6, hx + hr * 0.9, hy + 2);
            cairo_curve_to(cr, hx + hr * 0.5, hy + hr * 0.9, hx - hr * 0.5, hy + hr * 0.9, hx - hr * 0.9, hy + 2);
            draw::setColor(cr, hex(0x6B4425));
            cairo_fill(cr);
        }
        // Headwear: crown, tiara or cap.
        const double top = hy - hr;
        cairo_new_path(cr);
        if (n == 13) {
            cairo_move_to(cr, hx - hr * 1.05, top + 2);
            cairo_line_to(cr, hx - hr * 1.1, top - 7);
            cairo_line_to(cr, hx - hr * 0.5, top - 3);
            cairo_line_to(cr, hx, top - 9);
            cairo_line_to(cr, hx + hr * 0.5, top - 3);
            cairo_line_to(cr, hx + hr * 1.1, top - 7);
            cairo_line_to(cr, hx + hr * 1.05, top + 2);
            cairo_close_path(cr);
        } else if (n == 12) {
            cairo_move_to(cr, hx - hr * 0.95, top + 2);
            cairo_curve_to(cr, hx - hr * 0.6, top - 6, hx + hr * 0.6, top - 6, hx + hr * 0.95, top + 2);
            cairo_close_path(cr);
        } else {
            cairo_move_to(cr, hx - hr * 1.15, top + 3);
            cairo_curve_to(cr, hx - hr * 1.2, top - 5, hx + hr * 1.3, top - 6, hx + hr * 1.25, top + 2);
            cairo_close_path(cr);
        }
        // Gold runs from the tips of the king's crown at top - 9 to its base at top + 2. For the
        // jack the next line replaces it, since a fill uses the source set last.
        draw::goldSource(cr, top - 9, top + 2);
        if (n == 11) draw::setColor(cr, hex(0xC8283A));
        cairo_fill(cr);
        // King and queen get a red jewel on the gold; the jack gets a stroked feather instead.
        if (n != 11) {
            draw::circle(cr, hx, top - 1.5, 1.3);
            draw::setColor(cr, hex(0xC8283A));
            cairo_fill(cr);
        } else {
            // Feather on the cap.
            cairo_new_path(cr);
            cairo_move_to(cr, hx + hr * 0.9, top);
            cairo_curve_to(cr, hx + hr * 2.2, top - 6, hx + hr * 2.6, top - 2, hx + hr * 2.4, top + 4);
            cairo_set_line_width(cr, 1.6);
            draw::setColor(cr, hex(0xE0B13C));
            cairo_stroke(cr);
        }
        // Emblem: the suit held at the chest.
        fillSuit(cr, s, x0 + w * 0.24, y0 + h * 0.33, w * 0.16, suit_color);
        cairo_restore(cr);
    };
    half();
    cairo_save(cr);
    // A half turn about the panel's own centre, so it works for a panel placed anywhere on the
    // card.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI);
    cairo_translate(cr, -cx, -cy);
    half();
    cairo_restore(cr);
    cairo_restore(cr);

    // Frame and the dividing line.
    draw::roundedRect(cr, x0, y0, w, h, 3);
    cairo_set_line_width(cr, 1.1);
    draw::setColor(cr, suit_color);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The line drops 4 units below the centre on the left and rises 4 above it on the right. It
    // passes through the centre, so it looks the same when the card is turned.
    cairo_move_to(cr, x0 + 2, cy + 4);
    cairo_line_to(cr, x1 - 2, cy - 4);
    cairo_set_line_width(cr, 0.7);
    draw::setColor(cr, hex(0x8C8474));
    cairo_stroke(cr);
}

// Style 0: clean classic face with framed court panels.
void faceClassic(cairo_t* cr, int n, Suit s) {
    Rgb color = suitColor(s, 0);
    cornerIndex(cr, n, s, color, 19, 11, 11.5, 15);
    if (n == 1) {
        // The ace has no pip layout and gets one large symbol, with the spade drawn bigger than
        // the other suits.
        fillSuit(cr, s, kW / 2, kH / 2, s == Suit::Spade ? 52 : 44, color);
    } else if (n <= 10) {
        pips(cr, n, s, color, 32, 28, 68, 122, 17);
    } else {
        // Court panel of 52 by 106 units, centred on the card. It holds a crown or band, the
        // letter and the suit, from top to bottom.
        const double x0 = 24, y0 = 22, x1 = 76, y1 = 128;
        draw::roundedRect(cr, x0, y0, x1 - x0, y1 - y0, 5);
        draw::verticalGradient(cr, y0, y1, lighter(color, 0.88), lighter(color, 0.78));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        draw::setColor(cr, color);
        cairo_stroke(cr);
        // A second, thinner rule 3 units inside the panel edge on each side, hence the 6 taken off
        // both width and height.
        draw::roundedRect(cr, x0 + 3, y0 + 3, x1 - x0 - 6, y1 - y0 - 6, 3);
        cairo_set_line_width(cr, 0.6);
        draw::setColor(cr, pal::kGoldDark);
        cairo_stroke(cr);
        // Set 8 units below the centre to leave room for the headpiece above it; the suit symbol
        // follows at 40 below the centre.
        draw::textCentered(cr, rankText(n), kW / 2, kH / 2 + 8, 46, true, color);
        // A little crown over the letter; the jack gets a plain band.
        cairo_new_path(cr);
        // top is 45 here. The crown spans 40 to 53 and the band 45 to 51, and both take the gold
        // gradient set up for the crown's span.
        double cx = kW / 2, top = kH / 2 - 30;
        if (n == 11) {
            draw::roundedRect(cr, cx - 10, top, 20, 6, 3);
        } else {
            cairo_move_to(cr, cx - 12, top + 8);
            cairo_line_to(cr, cx - 13, top - 2);
            cairo_line_to(cr, cx - 6, top + 3);
            cairo_line_to(cr, cx, top - 5);
            cairo_line_to(cr, cx + 6, top + 3);
            cairo_line_to(cr, cx + 13, top - 2);
            cairo_line_to(cr, cx + 12, top + 8);
            cairo_close_path(cr);
        }
        draw::goldSource(cr, top - 5, top + 8);
        cairo_fill(cr);
        fillSuit(cr, s, kW / 2, kH / 2 + 40, 14, color);
    }
}

// Style 1: very large index top left for small screens and fanned hands.
void faceBig(cairo_t* cr, int n, Suit s) {
    Rgb color = suitColor(s, 1);
    std::string r = rankText(n);
    // Narrow enough that the next card of a hand (50 units on) leaves the whole index visible.
    double size = draw::fitSize(cr, r, 46, true, 40);
    // Measured at the fitted size, because the bearings and the height are used below to place the
    // text and the suit.
    draw::TextBox box = draw::measure(cr, r, size, true);
    cairo_new_path(cr);
    // Text is drawn from its baseline origin, not from its visible corner. Subtracting the
    // bearings puts the top left of the ink at (7, 8); with at most 40 units of width it then ends
    // by 47, short of the next card at 50.
    cairo_move_to(cr, 7 - box.x_bearing, 8 - box.y_bearing);
    // This function selects no font itself, so the path uses the one current on cr after the
    // measuring calls above.
    cairo_text_path(cr, r.c_str());
    draw::setColor(cr, color);
    cairo_fill(cr);
    // The centre is half the symbol's size of 26 in from the index's left edge, so the two line
    // up. Below the ink, 18 units are half the symbol plus a gap of 5.
    fillSuit(cr, s, 7 + 13, 8 + box.height + 18, 26, color);
    if (n >= 11) {
        // Courts: a crowned medallion in the lower right.
        draw::circle(cr, 64, 108, 29);
        // The gradient covers the disc exactly: 108 - 29 = 79 to 108 + 29 = 137.
        draw::verticalGradient(cr, 79, 137, lighter(color, 0.85), lighter(color, 0.7));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        draw::setColor(cr, color);
        cairo_stroke(cr);
        // Sits 4 units below the disc's centre, leaving space for the crown, which spans 81 to 94.
        fillSuit(cr, s, 64, 112, 30, color);
        cairo_new_path(cr);
        double cx = 64, top = 86;
        cairo_move_to(cr, cx - 12, top + 8);
        cairo_line_to(cr, cx - 13, top - 2);
        cairo_line_to(cr, cx - 6, top + 3);
        cairo_line_to(cr, cx, top - 5);
        cairo_line_to(cr, cx + 6, top + 3);
        cairo_line_to(cr, cx + 13, top - 2);
        cairo_line_to(cr, cx + 12, top + 8);
        cairo_close_path(cr);
        draw::goldSource(cr, top - 5, top + 8);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.6);
        draw::setColor(cr, pal::kGoldDark);
        cairo_stroke(cr);
    } else {
        // Ranks up to 10 show one large symbol and no pips, so only the index tells them apart.
        fillSuit(cr, s, 64, 106, 54, color);
    }
}

// Style 2: traditional pips and court figures.
void faceStandard(cairo_t* cr, int n, Suit s) {
    Rgb color = suitColor(s, 2);
    // Indices large enough to read on a phone: the fanned cards of a hand show
    // little more than their corners.
    cornerIndex(cr, n, s, color, 23, 13, 15, 18);
    if (n == 1) {
        if (s == Suit::Spade) {
            // The ornate ace of spades.
            draw::circle(cr, kW / 2, kH / 2, 34);
            cairo_set_line_width(cr, 1.2);
            draw::setColor(cr, pal::kGoldDark);
            cairo_stroke(cr);
            draw::circle(cr, kW / 2, kH / 2, 31);
            cairo_set_line_width(cr, 0.6);
            // No colour is set for the inner ring: the dark gold of the outer one is still the
            // current source.
            cairo_stroke(cr);
            fillSuit(cr, s, kW / 2, kH / 2, 50, color);
        } else {
            fillSuit(cr, s, kW / 2, kH / 2, 30, color);
        }
    } else if (n <= 10) {
        // The pip columns stand closer together than in style 0, 37 to 63 against 32 to 68, which
        // leaves more room beside the larger index.
        pips(cr, n, s, color, 37, 27, 63, 123, 16);
    } else {
        courtFigure(cr, n, s, color, 28, 22, 72, 128);
        // The court letter also sits small in the figure's corners.
        twice(cr, [&] { draw::textCentered(cr, rankText(n), 65, 31, 9, true, color); });
    }
}

// Style 3: four-colour deck, bold index, round medallions for the courts.
void faceFresh(cairo_t* cr, int n, Suit s) {
    Rgb color = suitColor(s, 3);
    // A thin tinted inner border makes the colour readable at a glance.
    draw::roundedRect(cr, 3.5, 3.5, kW - 7, kH - 7, kRadius - 2);
    cairo_set_line_width(cr, 1.0);
    draw::setColor(cr, color, 0.35);
    cairo_stroke(cr);
    cornerIndex(cr, n, s, color, 22, 12, 13, 17);
    if (n == 1) {
        fillSuit(cr, s, kW / 2, kH / 2, 48, color);
    } else if (n <= 10) {
        pips(cr, n, s, color, 34, 30, 66, 120, 15);
    } else {
        // The disc is filled with the suit colour, and the ring, letter and small suit go over it
        // in white, so the order of these steps matters.
        draw::circle(cr, kW / 2, kH / 2, 27);
        draw::setColor(cr, color);
        cairo_fill(cr);
        draw::circle(cr, kW / 2, kH / 2, 23.5);
        cairo_set_line_width(cr, 1.2);
        draw::setColor(cr, hex(0xFFFFFF), 0.8);
        cairo_stroke(cr);
        // Raised by 3 so that the suit below, centred 15 under the middle, fits inside the ring of
        // radius 23.5.
        draw::textCentered(cr, rankText(n), kW / 2, kH / 2 - 3, 28, true, hex(0xFFFFFF));
        cairo_new_path(cr);
        draw::suitPath(cr, s, kW / 2, kH / 2 + 15, 9);
        draw::setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
}

// Builds the back on the same blank as the faces, so size, corners and border match when a card is
// turned over. The layers go from the field through the lattice and gold rule to the medallion and
// corner stars.
void cardBack(const std::string& dir) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    cardBlank(cr);
    const Rgb base = hex(0x9C1C2B);
    const Rgb deep = hex(0x6E0F1C);
    const double m = 5;
    draw::roundedRect(cr, m, m, kW - 2 * m, kH - 2 * m, kRadius - 3);
    draw::radialGradient(cr, kW / 2, kH / 2, kH * 0.6, base, deep);
    // Filling keeps the outline because it also becomes the clip that holds the lattice inside the
    // field.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Diamond lattice with small dots on the crossings.
    cairo_set_line_width(cr, 0.7);
    draw::setColor(cr, hex(0xE3A0A6), 0.45);
    // Each diagonal moves kH to the right over the card's height, so the lines start at -kH: one
    // begun at x = -150 reaches the left edge only at the bottom.
    for (double d = -kH; d < kW + kH; d += 8) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kH, kH);
        cairo_move_to(cr, d, kH);
        cairo_line_to(cr, d + kH, 0);
    }
    // One stroke for the whole lattice. Stroking the translucent lines one by one would make them
    // denser where they cross.
    cairo_stroke(cr);
    for (double y = 0; y <= kH; y += 8)
        for (double x = std::fmod(y / 8, 2) == 0 ? 0 : 4; x <= kW; x += 8) draw::circle(cr, x, y + 4, 0.9);
    draw::setColor(cr, pal::kGoldLight, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    // Gold double rule along the border.
    draw::roundedRect(cr, m + 2.5, m + 2.5, kW - 2 * m - 5, kH - 2 * m - 5, kRadius - 4);
    cairo_set_line_width(cr, 1.2);
    draw::goldSource(cr, 0, kH);
    cairo_stroke(cr);
    // Central medallion with a spade.
    cairo_save(cr);
    // The circle is made under a vertical stretch, giving an ellipse 24 units wide and 31.2 high
    // from its centre. The scale is undone before the stroke, so the rim keeps an even width.
    cairo_translate(cr, kW / 2, kH / 2);
    cairo_scale(cr, 1.0, 1.3);
    draw::circle(cr, 0, 0, 24);
    cairo_restore(cr);
    draw::radialGradient(cr, kW / 2, kH / 2 - 6, 34, hex(0xB52536), deep);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    draw::goldSource(cr, kH / 2 - 31, kH / 2 + 31);
    cairo_stroke(cr);
    cairo_new_path(cr);
    draw::suitPath(cr, Suit::Spade, kW / 2, kH / 2, 30);
    draw::goldSource(cr, kH / 2 - 15, kH / 2 + 15);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // i runs over the corners: 0 is (18, 20), 1 is (82, 20), 2 is (18, 130) and 3 is (82,
        // 130).
        double x = (i % 2 == 0) ? 18 : kW - 18;
        double y = (i < 2) ? 20 : kH - 20;
        cairo_new_path(cr);
        draw::star(cr, x, y, 5, 2.2, 4);
        draw::setColor(cr, pal::kGoldLight, 0.9);
        cairo_fill(cr);
    }
    canvas.save(dir + "/card_back.png");
}

// The canvas is slightly larger than a card, and the shape leaves 5 units free at the sides and 6
// at top and bottom for the soft edge to fade out.
void cardShadow(const std::string& dir) {
    Canvas canvas(103, 156);
    draw::softShadow(
        canvas, [](cairo_t* c) { draw::roundedRect(c, 5, 6, 93, 144, kRadius); }, 0, 0, 3.5, 0.55);
    canvas.save(dir + "/card_shadow.png");
}

// The four-colour set's preview in the card-face panel: one card of each
// colour fanned, so the choice shows what sets it apart.
void fourColourPreview(const std::string& path) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    // The order is also the stacking order: the king of spades lies at the back and the ace of
    // clubs in front.
    const struct {
        Suit suit;
        int n;
    } fan[4] = {{Suit::Spade, 13}, {Suit::Heart, 12}, {Suit::Diamond, 11}, {Suit::Club, 1}};
    const double k = 0.52;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Turned about a point under the fan, as a hand holds cards.
        cairo_translate(cr, kW / 2, kH - 4);
        // Gives angles of -0.24, -0.08, 0.08 and 0.24 radians, so the fan is symmetric, with the
        // first card leaning left.
        cairo_rotate(cr, (i - 1.5) * 0.16);
        cairo_translate(cr, 0, -20);
        cairo_scale(cr, k, k);
        // Transforms act on the drawing in reverse order of the calls. This one puts the card's
        // bottom centre at the origin; the card is then scaled to 52 by 78, lifted 20 units from
        // the pivot, turned and moved into place.
        cairo_translate(cr, -kW / 2, -kH);
        // Each card needs its own blank, which also hides the part of the previous card under it.
        cardBlank(cr);
        faceFresh(cr, fan[i].n, fan[i].suit);
        cairo_restore(cr);
    }
    canvas.save(path);
}

}  // namespace

// Returns 2 for a wrong argument count or a style outside 0 to 3, and 0 once the drawing calls are
// done. The usage text appears only for the wrong count.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sprites dir> <style 0..3>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    const int style = std::atoi(argv[2]);
    // File prefix and atlas folder, both indexed by style. Styles share folders in pairs, so the
    // prefix is what keeps their files from overwriting each other.
    static const char* prefixes[] = {"card", "bigcard", "standard", "fresh"};
    static const char* atlases[] = {"GameScreen", "GameScreen", "StandardCard", "StandardCard"};
    // Must come before the tables are indexed on the next line. It also lets the switch below
    // treat its default as style 3.
    if (style < 0 || style > 3) return 2;
    const std::string dir = root + "/" + atlases[style];
    for (const SuitInfo& suit : kSuits) {
        for (int n = 1; n <= 13; ++n) {
            // A new canvas for each card, so no path, colour or transform carries over from the
            // previous one.
            Canvas canvas(kW, kH);
            cairo_t* cr = canvas.cr();
            cardBlank(cr);
            switch (style) {
                case 0: faceClassic(cr, n, suit.suit); break;
                case 1: faceBig(cr, n, suit.suit); break;
                case 2: faceStandard(cr, n, suit.suit); break;
                default: faceFresh(cr, n, suit.suit); break;
            }
            // The queen of hearts in style 2 becomes StandardCard/standard_heart12.png below the
            // root.
            canvas.save(dir + "/" + prefixes[style] + "_" + suit.name + std::to_string(n) + ".png");
        }
    }
    if (style == 0) {
        cardBack(dir);
        cardShadow(dir);
    }
    if (style == 3) fourColourPreview(dir + "/" + prefixes[style] + "_preview.png");
    return 0;
}
