// The table atlas: chips, badges, signs, table parts, action buttons and
// result pictures. Card faces of styles 0 and 1 come from bj_gen_cards.
// Usage: bj_gen_gamescreen <GameScreen sprite dir>
#include "art/Canvas.h"
#include "art/Chip.h"
#include "art/Draw.h"
#include "art/Sprites.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Draws each sprite on a canvas of its own with cairo and writes it as one PNG. main stores the
// output folder here before the first drawing call, and save reads it whenever a picture is
// finished, so a drawing function must not run earlier. The drawing functions take colours, names
// or icon numbers from main and share only this folder and the chip table, so their order among
// themselves is free. Within a function the order of calls is the stacking order: shadow first,
// then body, then highlights.
std::string g_dir;
// Takes the bare sprite name and adds folder and extension, so "shoe" becomes <dir>/shoe.png. It
// returns no status because Canvas::save ends the program on failure. Two sprites given the same
// name would overwrite each other.
void save(Canvas& c, const std::string& name) { c.save(g_dir + "/" + name + ".png"); }

// The value becomes part of the file name and the label is what is painted, so 1000 gives
// Bet1000.png showing "1K".
struct ChipValue {
    long value;
    const char* label;
    ChipLook look;
};

// Every value its own colour; the label colour reads against the ivory inlay.
const std::vector<ChipValue>& chipValues() {
    // Built once on the first call and then shared by reference. chipsTray picks entries by
    // position, so inserting or reordering rows changes the tray's colours; a new value is best
    // added at the end.
    static const std::vector<ChipValue> values = {
        {1, "1", {hex(0xE9E6DE), hex(0x2B6FD6), hex(0x2B3A55)}},
        {5, "5", {hex(0xD32F2F), hex(0xFFFFFF), hex(0xB71C1C)}},
        {10, "10", {hex(0x1E63D6), hex(0xFFFFFF), hex(0x1547A0)}},
        {25, "25", {hex(0x2E9E44), hex(0xFFFFFF), hex(0x1E6E2E)}},
        {50, "50", {hex(0xF08A1C), hex(0xFFFFFF), hex(0xB55E07)}},
        {100, "100", {hex(0x26262B), hex(0xFFFFFF), hex(0x1A1A1E)}},
        {250, "250", {hex(0xE0529C), hex(0xFFFFFF), hex(0xAD2A6E)}},
        {500, "500", {hex(0x7B3FC4), hex(0xFFFFFF), hex(0x5A2599)}},
        {1000, "1K", {hex(0xE8C21C), hex(0x5A3E00), hex(0x8A6A00)}},
        {2000, "2K", {hex(0x14A3A3), hex(0xFFFFFF), hex(0x0B7272)}},
        {5000, "5K", {hex(0x8B5A2B), hex(0xF4D9A8), hex(0x6B3F16)}},
        {10000, "10K", {hex(0x8CC63F), hex(0x24420A), hex(0x4C7A16)}},
        {20000, "20K", {hex(0x1B2A6B), hex(0xE2B64A), hex(0x1B2A6B)}},
        {50000, "50K", {hex(0x8E1537), hex(0xE2B64A), hex(0x8E1537)}},
        {200000, "200K", {hex(0x9AA6B4), hex(0x1D1F24), hex(0x3E4855)}},
    };
    return values;
}

void chips() {
    // One file per table row, so a new row is enough to get a new chip picture.
    for (const ChipValue& v : chipValues()) {
        Canvas c(84, 84);
        // The shadow has to come before the chip because it is painted under what follows. The
        // chip spans 4 to 78 vertically on the 84-unit canvas, which leaves room for the blurred
        // edge below it.
        draw::softShadow(c, [](cairo_t* s) { draw::circle(s, 42, 44, 36); }, 0, 1.5, 3, 0.55);
        drawChip(c.cr(), 42, 41, 37, v.look, v.label);
        save(c, "Bet" + std::to_string(v.value));
    }
}

void scoreBadge(const std::string& name, Rgb top, Rgb bottom, Rgb rim) {
    Canvas c(76, 40);
    cairo_t* cr = c.cr();
    // Zero offset spreads the shadow evenly on all sides, so it works as a soft dark edge and not
    // as a drop shadow.
    draw::softShadow(c, [](cairo_t* s) { draw::pill(s, 3, 4, 70, 33); }, 0, 0, 2, 0.5);
    // The rim is not stroked: a full pill in the rim colour is covered by one inset by 1.5 units
    // on each side (3 + 1.5 = 4.5 and 70 - 2 * 1.5 = 67), and what stays visible is the rim.
    // Change both pills together.
    draw::pill(cr, 3, 3, 70, 33);
    draw::setColor(cr, rim);
    cairo_fill(cr);
    draw::pill(cr, 4.5, 4.5, 67, 30);
    draw::verticalGradient(cr, 4.5, 34.5, top, bottom);
    cairo_fill(cr);
    // A faint white pill over the upper part gives the gloss; it must come after the body gradient
    // or it would be hidden.
    draw::pill(cr, 7, 5.5, 62, 12);
    draw::setColor(cr, hex(0xFFFFFF), 0.16);
    cairo_fill(cr);
    save(c, name);
}

// The frame of the dealer's soft-17 sign; the game writes its words over it
// in the player's language.
void soft17Sign(const std::string& name) {
    Canvas c(300, 44);
    cairo_t* cr = c.cr();
    // Light artwork, tinted by the room at run time.
    draw::pill(cr, 2, 3, 296, 38);
    draw::setColor(cr, hex(0xFFFFFF), 0.12);
    // Keeps the pill's path alive so that the stroke below can outline the same shape; a plain
    // cairo_fill would clear it and the stroke would draw nothing.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    draw::setColor(cr, hex(0xE8E8E8), 0.9);
    cairo_stroke(cr);
    // The two sparkles mirror each other, each centred 18 units from its end of the 300-unit
    // canvas.
    for (double x : {18.0, 282.0}) {
        cairo_new_path(cr);
        draw::star(cr, x, 22, 5, 2, 4);
        draw::setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
    save(c, name);
}

void chipsTray() {
    Canvas c(300, 70);
    cairo_t* cr = c.cr();
    draw::softShadow(c, [](cairo_t* s) { draw::roundedRect(s, 4, 6, 292, 60, 12); }, 0, 0, 3, 0.6);
    // Gold box first, then the dark interior inset by 3 units on every side (4 to 7, 292 to 286),
    // which leaves a 3-unit gold frame.
    draw::roundedRect(cr, 4, 4, 292, 60, 12);
    draw::goldSource(cr, 4, 64);
    cairo_fill(cr);
    draw::roundedRect(cr, 7, 7, 286, 54, 10);
    draw::verticalGradient(cr, 7, 61, hex(0x2A2F36), hex(0x121519));
    cairo_fill(cr);
    // Rows of chips seen from above in their slots, one slot per colour.
    const int slots = 10;
    // The interior runs from x = 7 to 293, so ten slots get 28.6 units each; the tenth starts at 7
    // + 9 * 28.6 = 264.4 and ends exactly at 293.
    const double sw = 286.0 / slots;
    const auto& values = chipValues();
    // Positions in chipValues(), not chip values, from left to right: 13 is the 50K chip, 12 the
    // 20K, 9 the 2K, 8 the 1K, then 100, 50, 25, 10, 5 and 1. Each number must stay below the
    // table's size, as the lookup is unchecked, and the list needs one entry per slot.
    const int pick[slots] = {13, 12, 9, 8, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < slots; ++i) {
        double x = 7 + i * sw;
        // Two units are left free on each side, so neighbouring slots stand 4 units apart.
        draw::roundedRect(cr, x + 2, 10, sw - 4, 48, 4);
        draw::verticalGradient(cr, 10, 58, hex(0x0A0C0F), hex(0x20252B));
        cairo_fill(cr);
        const ChipLook& look = values[pick[i]].look;
        for (int k = 0; k < 7; ++k) {
            // Chips are 5.6 units high at a pitch of 6.4, which leaves a 0.8 gap. The seventh
            // starts at 13 + 6 * 6.4 = 51.4 and ends at 57, just inside the slot's bottom at 58;
            // an eighth would spill out.
            double y = 13 + k * 6.4;
            draw::roundedRect(cr, x + 4, y, sw - 8, 5.6, 2.5);
            // The gradient is given in canvas coordinates, so it is set anew for each chip; one
            // shared gradient would shade the whole column instead of rounding every chip.
            draw::verticalGradient(cr, y, y + 5.6, lighter(look.body, 0.25), darker(look.body, 0.3));
            cairo_fill(cr);
            for (double sx : {0.25, 0.5, 0.75}) {
                // Stripes sit at a quarter, half and three quarters of the chip's width.
                // Subtracting 1.3, half of the 2.6 width, centres each on its point, and 0.6 units
                // stay free above and below it.
                cairo_rectangle(cr, x + 4 + (sw - 8) * sx - 1.3, y + 0.6, 2.6, 4.4);
                draw::setColor(cr, look.insert, 0.85);
                cairo_fill(cr);
            }
        }
    }
    // The sheen goes on last so that it lies over frame, slots and chips alike, like light on one
    // surface.
    draw::roundedRect(cr, 7, 7, 286, 18, 9);
    draw::setColor(cr, hex(0xFFFFFF), 0.06);
    cairo_fill(cr);
    save(c, "chips_tray");
}

void betSpot() {
    Canvas c(150, 150);
    cairo_t* cr = c.cr();
    draw::circle(cr, 75, 75, 66);
    draw::setColor(cr, hex(0x000000), 0.16);
    cairo_fill(cr);
    // Added a second time because cairo_fill consumed the first circle.
    draw::circle(cr, 75, 75, 66);
    cairo_set_line_width(cr, 4);
    draw::setColor(cr, hex(0xFFFFFF), 0.85);
    cairo_stroke(cr);
    draw::circle(cr, 75, 75, 58);
    double dash[] = {6, 5};
    // The dash pattern stays set on the context for every later stroke, so the solid ring has to
    // be drawn before this. No reset is needed, as the canvas is saved and dropped right after.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.5);
    draw::setColor(cr, hex(0xFFFFFF), 0.5);
    cairo_stroke(cr);
    save(c, "bet_spot");
}

void cardBackMini(cairo_t* cr, double x, double y, double w, double h) {
    draw::roundedRect(cr, x, y, w, h, 4);
    draw::setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    draw::roundedRect(cr, x + 3, y + 3, w - 6, h - 6, 2.5);
    draw::verticalGradient(cr, y, y + h, hex(0xA8212F), hex(0x6E0F1C));
    cairo_fill(cr);
    draw::roundedRect(cr, x + 5, y + 5, w - 10, h - 10, 2);
    cairo_set_line_width(cr, 0.8);
    draw::setColor(cr, pal::kGoldLight, 0.8);
    cairo_stroke(cr);
}

void shoe() {
    Canvas c(130, 170);
    cairo_t* cr = c.cr();
    draw::softShadow(c, [](cairo_t* s) { draw::roundedRect(s, 10, 10, 112, 154, 14); }, 0, 3, 4, 0.6);
    // Body.
    draw::roundedRect(cr, 10, 8, 110, 152, 14);
    draw::verticalGradient(cr, 8, 160, hex(0x3B2A20), hex(0x1E1510));
    cairo_fill(cr);
    draw::roundedRect(cr, 10, 8, 110, 152, 14);
    cairo_set_line_width(cr, 2);
    draw::goldSource(cr, 8, 160);
    cairo_stroke(cr);
    // Cards inside, seen from above, then the smoked acrylic front.
    for (int i = 0; i < 5; ++i) cardBackMini(cr, 22 + i * 0.6, 18 + i * 2.2, 86, 100);
    draw::roundedRect(cr, 16, 96, 98, 58, 10);
    draw::verticalGradient(cr, 96, 154, hex(0x5A6A7A), hex(0x23303C), 0.78);
    cairo_fill(cr);
    draw::roundedRect(cr, 16, 96, 98, 58, 10);
    cairo_set_line_width(cr, 1.2);
    draw::setColor(cr, hex(0xFFFFFF), 0.35);
    cairo_stroke(cr);
    // Finger slot where the top card comes out.
    cairo_save(cr);
    // Scaling the circle makes an ellipse 44 wide and 19.8 high. Cairo transforms points as they
    // are added and cairo_restore does not discard the path, so the fill after the restore still
    // gets the ellipse, in plain canvas coordinates. It ends at y = 159.9, within the body's lower
    // edge at 160.
    cairo_translate(cr, 65, 150);
    cairo_scale(cr, 1.0, 0.45);
    draw::circle(cr, 0, 0, 22);
    cairo_restore(cr);
    draw::setColor(cr, hex(0x0D0F12), 0.85);
    cairo_fill(cr);
    draw::roundedRect(cr, 22, 100, 86, 10, 5);
    draw::setColor(cr, hex(0xFFFFFF), 0.14);
    cairo_fill(cr);
    save(c, "shoe");
}

void discard() {
    Canvas c(120, 160);
    cairo_t* cr = c.cr();
    draw::softShadow(c, [](cairo_t* s) { draw::roundedRect(s, 8, 8, 104, 146, 12); }, 0, 3, 4, 0.55);
    draw::roundedRect(cr, 8, 6, 104, 146, 12);
    draw::verticalGradient(cr, 6, 152, hex(0x2F3640), hex(0x161A20), 0.92);
    cairo_fill(cr);
    draw::roundedRect(cr, 8, 6, 104, 146, 12);
    cairo_set_line_width(cr, 2);
    draw::goldSource(cr, 6, 152);
    cairo_stroke(cr);
    draw::roundedRect(cr, 16, 14, 88, 130, 8);
    draw::setColor(cr, hex(0x000000), 0.35);
    cairo_fill(cr);
    // The offset runs against the one in the shoe: each later card lies 2.5 units higher, from y =
    // 40 up to 32.5, so it is the lower edges that show.
    for (int i = 0; i < 4; ++i) cardBackMini(cr, 21 + i * 0.5, 40 - i * 2.5, 78, 98);
    save(c, "discard");
}

// Icons for the round action buttons, white, centred on (56, 56).
void iconCard(cairo_t* cr, double x, double y, double w, double h, double rot, double alpha = 1.0) {
    // The translation makes (x, y) the card's centre and the pivot of the rotation. rot is in
    // radians, and positive values turn clockwise because y grows downwards. Save and restore keep
    // both the transform and the fill colour from reaching the caller.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    draw::roundedRect(cr, -w / 2, -h / 2, w, h, 4);
    draw::setColor(cr, hex(0xFFFFFF), alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Strokes whatever path the caller has built and clears it, so the lines must be added before the
// call. Round caps and joins, the width and the white source remain set on the context afterwards.
void strokeWhite(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    draw::setColor(cr, hex(0xFFFFFF));
    cairo_stroke(cr);
}

// The icon number is the only link between a button's name in main and its picture. Numbers 0 to 6
// have their own case and any other number falls to the flag, so a new icon needs its case before
// the default.
void actionButton(const std::string& name, Rgb color, int icon) {
    Canvas c(112, 112);
    sprites::roundButton(c, color);
    cairo_t* cr = c.cr();
    // A darker shade of the button's own colour, used for marks that lie on the white shapes,
    // where white would not show.
    const Rgb ink = darker(color, 0.4);
    switch (icon) {
        case 0: {  // deal: a card sliding out with motion lines
            iconCard(cr, 62, 54, 30, 42, 0.25);
            cairo_new_path(cr);
            draw::suitPath(cr, draw::Suit::Spade, 62, 54, 16);
            draw::setColor(cr, ink);
            cairo_fill(cr);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, 28, 44 + i * 10);
                // The right end moves in by 3 units per line, so the lines are 12, 9 and 6 units
                // long.
                cairo_line_to(cr, 40 - i * 3, 44 + i * 10);
            }
            strokeWhite(cr, 4);
            break;
        }
        case 1: {  // clear: a cross
            cairo_move_to(cr, 40, 40);
            cairo_line_to(cr, 72, 72);
            cairo_move_to(cr, 72, 40);
            cairo_line_to(cr, 40, 72);
            strokeWhite(cr, 9);
            break;
        }
        case 2: {  // 2x: two stacked chips and an arrow up
            for (int i = 0; i < 2; ++i) {
                // The lower chip is drawn first at y = 70 and the upper at 56. Each is a circle of
                // radius 18 flattened to 0.42, with a dark band across its full width of 36 units
                // as the edge.
                double y = 70 - i * 14;
                cairo_save(cr);
                cairo_translate(cr, 50, y);
                cairo_scale(cr, 1.0, 0.42);
                draw::circle(cr, 0, 0, 18);
                cairo_restore(cr);
                draw::setColor(cr, hex(0xFFFFFF));
                cairo_fill(cr);
                cairo_rectangle(cr, 32, y - 2, 36, 4);
                draw::setColor(cr, ink);
                cairo_fill(cr);
            }
            cairo_move_to(cr, 80, 72);
            cairo_line_to(cr, 80, 38);
            cairo_move_to(cr, 71, 47);
            cairo_line_to(cr, 80, 37);
            cairo_line_to(cr, 89, 47);
            strokeWhite(cr, 6);
            break;
        }
        case 3: {  // hit: a card with a plus
            // The rear card is drawn first and half transparent, so the front card stands out
            // although both are white.
            iconCard(cr, 50, 58, 30, 42, -0.12, 0.55);
            iconCard(cr, 60, 54, 30, 42, 0.12);
            cairo_move_to(cr, 60, 44);
            cairo_line_to(cr, 60, 64);
            cairo_move_to(cr, 50, 54);
            cairo_line_to(cr, 70, 54);
            // Stroked by hand and not through strokeWhite, because the plus lies on a white card
            // and needs the dark ink.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 6);
            draw::setColor(cr, ink);
            cairo_stroke(cr);
            break;
        }
        case 4: {  // stand: an open palm
            cairo_new_path(cr);
            draw::roundedRect(cr, 40, 52, 34, 30, 12);
            draw::setColor(cr, hex(0xFFFFFF));
            cairo_fill(cr);
            const double fx[] = {42, 51, 60, 69};
            const double fy[] = {38, 32, 33, 40};
            // Fingers are 8 wide at a pitch of 9, leaving a 1-unit gap. All four reach below y =
            // 52, where the palm begins, so they join it without a seam. They and the thumb reuse
            // the white set for the palm.
            for (int i = 0; i < 4; ++i) {
                draw::pill(cr, fx[i] - 4, fy[i], 8, 30);
                cairo_fill(cr);
            }
            cairo_save(cr);
            cairo_translate(cr, 78, 62);
            // The positive turn leans the thumb's top outwards to the right, while its lower end
            // stays over the palm.
            cairo_rotate(cr, 0.7);
            draw::pill(cr, -4, -14, 8, 24);
            cairo_restore(cr);
            cairo_fill(cr);
            break;
        }
        case 5: {  // double: a card with a chip and x2 marks
            iconCard(cr, 48, 56, 30, 42, -0.1);
            drawChip(cr, 70, 66, 16, ChipLook{hex(0xFFFFFF), color, ink}, "");
            cairo_move_to(cr, 70, 36);
            cairo_line_to(cr, 70, 50);
            cairo_move_to(cr, 63, 43);
            cairo_line_to(cr, 77, 43);
            strokeWhite(cr, 5);
            break;
        }
        case 6: {  // split: two cards pushed apart
            iconCard(cr, 40, 56, 26, 38, -0.3);
            iconCard(cr, 72, 56, 26, 38, 0.3);
            cairo_move_to(cr, 56, 30);
            cairo_line_to(cr, 56, 82);
            cairo_set_line_width(cr, 2.5);
            double dash[] = {4, 4};
            cairo_set_dash(cr, dash, 2, 0);
            draw::setColor(cr, hex(0xFFFFFF), 0.9);
            cairo_stroke(cr);
            // Back to solid lines, so that a stroke added after this would not inherit the dashes.
            cairo_set_dash(cr, nullptr, 0, 0);
            break;
        }
        default: {  // surrender: a white flag
            cairo_move_to(cr, 40, 30);
            cairo_line_to(cr, 40, 84);
            strokeWhite(cr, 5);
            cairo_new_path(cr);
            cairo_move_to(cr, 42, 32);
            // The lower edge is this curve shifted down by 25 units and drawn backwards (33 to 58,
            // 40 to 65, 26 to 51, 32 to 57), so the cloth keeps the same height all along its
            // wave. Move the points of both curves together.
            cairo_curve_to(cr, 54, 26, 62, 40, 78, 33);
            cairo_line_to(cr, 78, 58);
            cairo_curve_to(cr, 62, 65, 54, 51, 42, 57);
            cairo_close_path(cr);
            draw::setColor(cr, hex(0xFFFFFF));
            cairo_fill(cr);
            break;
        }
    }
    save(c, name);
}

void chipSlot() {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    draw::circle(cr, 50, 50, 45);
    // Both colours are black and only the opacity changes, from 0.35 in the middle to 0.15 at the
    // edge, so the felt shows through more towards the rim.
    draw::radialGradient(cr, 50, 46, 48, hex(0x000000), hex(0x000000), 0.35, 0.15);
    cairo_fill(cr);
    draw::circle(cr, 50, 50, 45);
    cairo_set_line_width(cr, 2);
    draw::setColor(cr, pal::kGold, 0.55);
    cairo_stroke(cr);
    draw::circle(cr, 50, 50, 41);
    cairo_set_line_width(cr, 1);
    draw::setColor(cr, hex(0xFFFFFF), 0.18);
    cairo_stroke(cr);
    save(c, "chip_slot");
}

// The printed lines of the payout arc, apart from the felt so that each
// shape of the table places them where its cards leave room. White, for the
// felt's colour to show through; the payout text between the lines is drawn
// by the table in the player's language. The flat arc rises slightly to the
// sides; its centre lies far below the sprite.
void tableArc() {
    // The circle's lowest point at r_text is y = -1318 + 1400 = 82. The two lines, at radii 1366
    // and 1420, therefore pass the middle at y = 48 and y = 102. The lower one, 2.5 wide, just
    // fits the height of 104, so radius, centre and height have to change together.
    const double w = 700, h = 104, cx = w / 2, r_text = 1400, cy = -1318;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    for (double r : {r_text - 34, r_text + 20}) {
        cairo_new_path(cr);
        // An angle of pi / 2 points straight down in cairo, so the arc is centred under cx. At
        // 0.24 radians to each side the outer line reaches about 338 units from the middle, inside
        // the half width of 350.
        cairo_arc(cr, cx, cy, r, M_PI / 2 - 0.24, M_PI / 2 + 0.24);
        cairo_set_line_width(cr, 2.5);
        draw::setColor(cr, hex(0xFFFFFF), 0.3);
        cairo_stroke(cr);
    }
    // Small spade marks at the ends of the text.
    for (int side = -1; side <= 1; side += 2) {
        // Dividing an arc length by the radius gives the angle: 270 / 1400 is about 0.193 radians.
        // The division is in floating point because r_text is a double. Side -1 gives the
        // right-hand mark, since the cosine is positive below pi / 2.
        double a = M_PI / 2 + side * 270 / r_text;
        cairo_new_path(cr);
        // Radius 1392 lies almost midway between the two lines (1366 and 1420), so the spade sits
        // between them and follows the curve. The symbols themselves stay upright.
        draw::suitPath(cr, draw::Suit::Spade, cx + (r_text - 8) * std::cos(a), cy + (r_text - 8) * std::sin(a), 22);
        draw::setColor(cr, hex(0xFFFFFF), 0.34);
        cairo_fill(cr);
    }
    save(c, "table_arc");
}

void tableLogo() {
    Canvas c(360, 120);
    cairo_t* cr = c.cr();
    const Rgb w = hex(0xFFFFFF);
    // Spade emblem in a ring, then the word.
    draw::circle(cr, 60, 60, 44);
    cairo_set_line_width(cr, 3);
    draw::setColor(cr, w, 0.9);
    cairo_stroke(cr);
    draw::circle(cr, 60, 60, 38);
    cairo_set_line_width(cr, 1.2);
    // Still uses the white at 0.9 set for the outer ring; only the line width differs.
    cairo_stroke(cr);
    cairo_new_path(cr);
    draw::suitPath(cr, draw::Suit::Spade, 60, 58, 46);
    draw::setColor(cr, w);
    cairo_fill(cr);
    // Fitted to 236 units and centred on 230, the word stays between x = 112 and 348, clear of the
    // ring, whose outer edge is at 105.5.
    double size = draw::fitSize(cr, "BLACKJACK", 44, true, 236);
    draw::textCentered(cr, "BLACKJACK", 230, 52, size, true, w);
    cairo_move_to(cr, 118, 84);
    cairo_line_to(cr, 342, 84);
    cairo_set_line_width(cr, 2);
    draw::setColor(cr, w, 0.8);
    cairo_stroke(cr);
    for (double x : {118.0, 342.0}) {
        cairo_new_path(cr);
        draw::star(cr, x, 84, 5, 2, 4);
        // Filled with the 0.8 white left over from the line, so the stars match it.
        cairo_fill(cr);
    }
    save(c, "table_logo");
}

void softLine() {
    Canvas c(640, 40);
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 640, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    // Fully opaque from x = 96 to 544 (15% and 85% of 640) and fading to nothing at both ends. The
    // colour stays white throughout, so only the opacity changes.
    cairo_pattern_add_color_stop_rgba(p, 0.15, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_move_to(cr, 6, 8);
    cairo_curve_to(cr, 180, 34, 460, 34, 634, 8);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Drops this function's own reference; the context took another in cairo_set_source, so the
    // pattern must exist until then. Each pattern created here needs one such call.
    cairo_pattern_destroy(p);
    save(c, "soft_line");
}

void simpleShapes() {
    {
        Canvas c(180, 52);
        // The radius of 25 is half of the height of 50, which makes the ends full half circles.
        draw::roundedRect(c.cr(), 1, 1, 178, 50, 25);
        draw::setColor(c.cr(), hex(0xFFFFFF));
        cairo_fill(c.cr());
        save(c, "bet_bg");
    }
    {
        Canvas c(420, 110);
        cairo_t* cr = c.cr();
        draw::roundedRect(cr, 2, 2, 416, 106, 22);
        draw::setColor(cr, hex(0x080B10), 0.72);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        draw::setColor(cr, pal::kGold, 0.6);
        cairo_stroke(cr);
        save(c, "wash_bg");
    }
    {
        Canvas c(8, 8);
        cairo_set_source_rgb(c.cr(), 1, 1, 1);
        // Covers the whole surface without a path, so not even the border pixels are transparent.
        cairo_paint(c.cr());
        save(c, "mask");
    }
}

// The result banners carry no words: the table writes them over the glow in
// the player's language with a gold gradient.
void bannerGlow(Canvas& c, double cx, double cy, double w, double h) {
    draw::glowAround(c, [&](cairo_t* s) {
        cairo_save(s);
        cairo_translate(s, cx, cy);
        // Turns the unit circle below into an ellipse w wide and h high around (cx, cy). The blur
        // grows with the height: 110 gives 38.5 units.
        cairo_scale(s, w / 2, h / 2);
        cairo_arc(s, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(s);
    }, h * 0.35, hex(0xFFC640), 0.55);
    cairo_t* cr = c.cr();
    // A dark band under the letters keeps the gold legible on any felt.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.16, 0.08, 0.01, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 0.16, 0.08, 0.01, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0.16, 0.08, 0.01, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.16, 0.08, 0.01, 0);
    // The band covers 64% of the height, centred on cy. With cy = 75 and h = 110 it runs from 39.8
    // to 110.2.
    cairo_rectangle(cr, cx - w / 2, cy - h * 0.32, w, h * 0.64);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The lower line starts 2 units, its own height, above the band's edge, so both gold lines lie
    // inside the band. Their gradient is brightest in the middle and vanishes at the ends.
    for (double y : {cy - h * 0.32, cy + h * 0.32 - 2}) {
        cairo_pattern_t* g = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.89, 0.71, 0.29, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1.0, 0.89, 0.6, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.89, 0.71, 0.29, 0);
        cairo_rectangle(cr, cx - w / 2, y, w, 2);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void resultPictures() {
    {
        Canvas c(420, 150);
        bannerGlow(c, 210, 75, 390, 110);
        save(c, "youwin");
    }
    {
        Canvas c(460, 160);
        cairo_t* cr = c.cr();
        // Fanned ace and jack behind the word.
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            // Drawing around a moved and turned origin lets both cards share the same coordinates.
            // The ace leans left and the jack right, and the jack comes second, so it overlaps the
            // ace. The restore at the end of each pass keeps the second transform from adding to
            // the first.
            cairo_translate(cr, 230 + (i == 0 ? -22 : 22), 78);
            cairo_rotate(cr, i == 0 ? -0.22 : 0.22);
            draw::roundedRect(cr, -34, -50, 68, 100, 6);
            draw::setColor(cr, hex(0xFFFFFF));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.2);
            draw::setColor(cr, hex(0xB9B2A2));
            cairo_stroke(cr);
            cairo_new_path(cr);
            draw::suitPath(cr, i == 0 ? draw::Suit::Spade : draw::Suit::Heart, 0, -6, 36);
            draw::setColor(cr, i == 0 ? pal::kCardBlack : pal::kCardRed);
            cairo_fill(cr);
            draw::textCentered(cr, i == 0 ? "A" : "J", -22, -36, 16, true, i == 0 ? pal::kCardBlack : pal::kCardRed);
            cairo_restore(cr);
        }
        // Comes after the cards so that the dark band, which starts at about y = 79, covers their
        // lower half and leaves their corner letters and the upper part visible.
        bannerGlow(c, 230, 110, 440, 96);
        save(c, "blackjack");
    }
    {
        Canvas c(460, 90);
        cairo_t* cr = c.cr();
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 460, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.03, 0.05, 0.07, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.2, 0.03, 0.05, 0.07, 0.82);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.03, 0.05, 0.07, 0.82);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.03, 0.05, 0.07, 0);
        cairo_rectangle(cr, 0, 12, 460, 66);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (double y : {12.0, 76.0}) {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 460, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.89, 0.71, 0.29, 0);
            cairo_pattern_add_color_stop_rgba(g, 0.5, 1.0, 0.89, 0.6, 1);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.89, 0.71, 0.29, 0);
            cairo_rectangle(cr, 0, y, 460, 2);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        save(c, "result_bg");
    }
}

void handAndArrow() {
    {
        Canvas c(120, 120);
        cairo_t* cr = c.cr();
        // A pointing hand: index finger up, fist below.
        auto hand = [](cairo_t* s) {
            draw::pill(s, 44, 14, 18, 58);
            draw::roundedRect(s, 36, 52, 50, 46, 16);
            draw::pill(s, 62, 48, 15, 30);
            draw::pill(s, 74, 54, 14, 28);
            cairo_save(s);
            cairo_translate(s, 36, 70);
            cairo_rotate(s, -0.6);
            draw::pill(s, -8, -16, 15, 32);
            cairo_restore(s);
        };
        // Uses the same shape function as the hand itself, so the shadow follows when the hand is
        // changed.
        draw::softShadow(c, hand, 2, 3, 3, 0.5);
        cairo_new_path(cr);
        hand(cr);
        cairo_set_line_width(cr, 5);
        draw::setColor(cr, hex(0x2A2A30));
        // The outline goes on before the white fill. The stroke also runs along the edges where
        // fingers, thumb and fist overlap, and the fill then hides those seams and the inner half
        // of the line, leaving about 2.5 units around the whole hand. In the reverse order the
        // seams would show.
        cairo_stroke_preserve(cr);
        draw::setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        // A ring around the fingertip: the finger spans x = 44 to 62, so its middle is 53, and its
        // top is at y = 14.
        draw::circle(cr, 53, 12, 9);
        cairo_set_line_width(cr, 2);
        draw::setColor(cr, hex(0xFFFFFF), 0.7);
        cairo_stroke(cr);
        save(c, "drag_guide_hand");
    }
    {
        Canvas c(160, 60);
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 22);
        cairo_line_to(cr, 108, 22);
        cairo_line_to(cr, 108, 8);
        cairo_line_to(cr, 152, 30);
        cairo_line_to(cr, 108, 52);
        cairo_line_to(cr, 108, 38);
        cairo_line_to(cr, 8, 38);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(8, 0, 152, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.1);
        // The last stop is at 60%, or x = 94.4, and cairo extends its colour beyond it. The head,
        // which starts at 108, is therefore solid white while the tail fades to 0.1.
        cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 1);
        cairo_set_source(cr, p);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        save(c, "swipe_arrow");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is accepted; a wrong call ends with status 2 before anything is
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <GameScreen sprite dir>\n", argv[0]);
        return 2;
    }
    g_dir = argv[1];
    chips();
    // The colours are top, bottom and rim, in that order; all three badges share one shape and
    // differ only in these.
    scoreBadge("ico_score", hex(0x3A3F47), hex(0x1C1F24), hex(0x8A8F98));
    scoreBadge("ico_lose", hex(0xE5484F), hex(0xA5161E), hex(0xFFB0B0));
    scoreBadge("ico_win", hex(0x3CC25C), hex(0x16792E), pal::kGoldLight);
    soft17Sign("bg_soft17");
    chipsTray();
    betSpot();
    shoe();
    discard();
    // The last argument must match the case in actionButton that draws the icon; nothing checks
    // that it fits the name.
    actionButton("btn_deal", hex(0xE0A82E), 0);
    actionButton("btn_clear", hex(0xC7343C), 1);
    actionButton("btn_2x", hex(0x2B7BE4), 2);
    actionButton("btn_hit", hex(0x2FAE4E), 3);
    actionButton("btn_stand", hex(0xD8343C), 4);
    actionButton("btn_double", hex(0xE08A1E), 5);
    actionButton("btn_split", hex(0x8A44C8), 6);
    actionButton("btn_surrender", hex(0x6F7782), 7);
    chipSlot();
    tableLogo();
    tableArc();
    softLine();
    simpleShapes();
    resultPictures();
    handAndArrow();
    // Reached only when each picture was written, since a failed save ends the program earlier.
    return 0;
}
