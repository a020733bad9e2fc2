// The settings atlas: toggles, the 3-part segmented control, row icons.
// Usage: bj_gen_setting <Setting sprite dir>
#include "art/Canvas.h"
#include "art/Draw.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Set once at the start of main and read by every save, so nothing may be drawn to disk before it
// is filled.
std::string g_dir;
// The name carries no extension: "row_bg" becomes row_bg.png inside the sprite folder.
void save(Canvas& c, const std::string& name) { c.save(g_dir + "/" + name + ".png"); }

const Rgb kWhite = hex(0xFFFFFF);

// The on and off states share one track and differ in the track's colours and the knob's place, so
// the window can swap one sprite for the other without anything else moving.
void toggle(const std::string& name, bool on) {
    Canvas c(100, 52);
    cairo_t* cr = c.cr();
    draw::pill(cr, 4, 6, 92, 40);
    draw::verticalGradient(cr, 6, 46, on ? hex(0x25A244) : hex(0x5B626C), on ? hex(0x45CF66) : hex(0x7D848E));
    // The path is kept so the outline follows exactly the same pill; a plain fill would clear it
    // and leave nothing to stroke.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    draw::setColor(cr, hex(0x000000), 0.25);
    cairo_stroke(cr);
    // The two knob centres mirror each other about the canvas middle at 50. With a radius of 17
    // the knob ends at 91 when on and starts at 9 when off, 5 units inside the track's ends at 96
    // and 4.
    const double kx = on ? 74 : 26;
    // Painted before the knob, which then covers all but the rim of the shadow. The shadow shape
    // sits 1.5 units lower than the knob, so it shows mostly below.
    draw::softShadow(c, [&](cairo_t* s) { draw::circle(s, kx, 27.5, 17); }, 0, 1, 2, 0.5);
    draw::circle(cr, kx, 26, 17);
    draw::verticalGradient(cr, 9, 43, hex(0xFFFFFF), hex(0xE2E4E8));
    cairo_fill(cr);
    save(c, name);
}

// Part 0 is the left end, 1 the middle and 2 the right end. Each part fills its canvas right up to
// the inner edges, so the three sprites must be placed side by side with no gap.
void segment(const std::string& name, int part, bool blue) {
    Canvas c(110, 60);
    cairo_t* cr = c.cr();
    const double r = 16;
    // Only an outer end is inset by 3 units, which leaves room for the outline there. The width is
    // 107 for both ends and the full 110 for the middle.
    const double x = part == 0 ? 3 : 0;
    const double w = 110 - (part == 1 ? 0 : 3);
    // Only the outer corners are round, so three parts join into one bar.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 110, 60);
    cairo_clip(cr);
    cairo_new_path(cr);
    if (part == 0) {
        // The unwanted round corners are pushed off the canvas. The left part runs from 3 to 126,
        // so its right corners begin at 110, just past the edge.
        draw::roundedRect(cr, x, 4, w + r, 52, r);
    } else if (part == 2) {
        // The mirror case: the shape runs from -16 to 107, and its left corners are finished by x
        // = 0.
        draw::roundedRect(cr, x - r, 4, w + r, 52, r);
    } else {
        // Two units of overhang on each side keep the vertical outline strokes, 1 unit to either
        // side of the path, out of the picture.
        cairo_rectangle(cr, -2, 4, 114, 52);
    }
    if (blue)
        draw::verticalGradient(cr, 4, 56, hex(0x4DA3FF), hex(0x1F6FD8));
    else
        draw::verticalGradient(cr, 4, 56, hex(0xFFFFFF), hex(0xE6E8EC));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    draw::setColor(cr, blue ? hex(0x1656B0) : hex(0xB8BEC8));
    cairo_stroke(cr);
    cairo_restore(cr);
    // A thin divider on the inner edges keeps the parts apart.
    if (part != 2) {
        // The outline is 2 wide around 4 and 56, so its inner edges lie at 5 and 55 and the
        // divider fits exactly between them. The right part draws none, because the part on its
        // left already supplies the line at that joint.
        cairo_rectangle(cr, 109, 5, 1, 50);
        draw::setColor(cr, blue ? hex(0x1656B0) : hex(0xB8BEC8));
        cairo_fill(cr);
    }
    save(c, name);
}

// A gold disc of radius 26 with a green one of radius 24 on top, which leaves a gold ring 2 units
// wide. It has to run before the glyph, since it paints over the middle of the canvas.
void iconBase(Canvas& c) {
    cairo_t* cr = c.cr();
    draw::circle(cr, 28, 28, 26);
    draw::goldSource(cr, 2, 54);
    cairo_fill(cr);
    draw::circle(cr, 28, 28, 24);
    draw::radialGradient(cr, 28, 20, 30, hex(0x23805A), hex(0x0C3A27));
    cairo_fill(cr);
}

// Strokes the current path in white and clears it. The round caps, joins and the width stay set on
// the context afterwards, so a later direct cairo_stroke inherits them unless it sets its own.
void stroke(cairo_t* cr, double w) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, w);
    draw::setColor(cr, kWhite);
    cairo_stroke(cr);
}
void fill(cairo_t* cr) {
    draw::setColor(cr, kWhite);
    cairo_fill(cr);
}

// Every icon gets a fresh 56 by 56 canvas, so no line style or path leaks from one to the next.
// The kind is the position in main's icon list, and the two must stay in step.
void icon(const std::string& name, int kind) {
    Canvas c(56, 56);
    iconBase(c);
    cairo_t* cr = c.cr();
    switch (kind) {
        case 0:  // music: a double note
            cairo_move_to(cr, 23, 37);
            cairo_line_to(cr, 23, 17);
            cairo_line_to(cr, 38, 14);
            cairo_line_to(cr, 38, 34);
            stroke(cr, 3);
            cairo_move_to(cr, 23, 17);
            cairo_line_to(cr, 38, 14);
            // The top bar is drawn a second time, 5 wide instead of 3, to make the beam heavier
            // than the stems.
            stroke(cr, 5);
            cairo_save(cr);
            draw::circle(cr, 19.5, 37.5, 4.5);
            draw::circle(cr, 34.5, 34.5, 4.5);
            fill(cr);
            cairo_restore(cr);
            break;
        case 1:  // sound: speaker with waves
            cairo_move_to(cr, 14, 23);
            cairo_line_to(cr, 20, 23);
            cairo_line_to(cr, 28, 16);
            cairo_line_to(cr, 28, 40);
            cairo_line_to(cr, 20, 33);
            cairo_line_to(cr, 14, 33);
            cairo_close_path(cr);
            fill(cr);
            // The fill above emptied the path, so this arc starts on its own; with a current point
            // left over, cairo_arc would first draw a line to its start. Angles from -0.8 to 0.8
            // open the wave to the right.
            cairo_arc(cr, 28, 28, 7, -0.8, 0.8);
            stroke(cr, 2.5);
            cairo_arc(cr, 28, 28, 13, -0.8, 0.8);
            stroke(cr, 2.5);
            break;
        case 2:  // card face: a card with a heart
            draw::roundedRect(cr, 18, 13, 20, 30, 3);
            fill(cr);
            draw::suitPath(cr, draw::Suit::Heart, 28, 28, 11);
            // The heart needs its own colour, as the white helper would make it vanish into the
            // card.
            draw::setColor(cr, pal::kCardRed);
            cairo_fill(cr);
            break;
        case 3:  // deck: stacked cards
            // Counts down so the rear cards are painted first and the white front card, at 17, 14,
            // ends up on top. That card's centre is 26, 27, where the spade goes.
            for (int i = 2; i >= 0; --i) {
                draw::roundedRect(cr, 17 + i * 3, 14 + i * 2, 18, 26, 3);
                draw::setColor(cr, i == 0 ? kWhite : hex(0xC9D6CF));
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1);
                draw::setColor(cr, hex(0x0C3A27));
                cairo_stroke(cr);
            }
            draw::suitPath(cr, draw::Suit::Spade, 26, 27, 9);
            draw::setColor(cr, pal::kInk);
            cairo_fill(cr);
            break;
        case 4:  // insurance: shield with a tick
            cairo_move_to(cr, 28, 12);
            cairo_line_to(cr, 41, 17);
            cairo_curve_to(cr, 41, 30, 37, 38, 28, 44);
            cairo_curve_to(cr, 19, 38, 15, 30, 15, 17);
            cairo_close_path(cr);
            fill(cr);
            cairo_move_to(cr, 22, 28);
            cairo_line_to(cr, 27, 33);
            cairo_line_to(cr, 35, 23);
            // Set up by hand because the stroke helper paints white, which would not show on the
            // white shield.
            cairo_set_line_width(cr, 3.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            draw::setColor(cr, hex(0x1D7A4F));
            cairo_stroke(cr);
            break;
        case 5:  // surrender: white flag
            cairo_move_to(cr, 19, 13);
            cairo_line_to(cr, 19, 44);
            stroke(cr, 3);
            cairo_move_to(cr, 20, 14);
            cairo_curve_to(cr, 27, 10, 31, 19, 40, 15);
            cairo_line_to(cr, 40, 29);
            cairo_curve_to(cr, 31, 33, 27, 24, 20, 28);
            cairo_close_path(cr);
            fill(cr);
            break;
        case 6:  // hand drag: finger with a swipe arc
            draw::pill(cr, 24, 16, 8, 22);
            fill(cr);
            draw::roundedRect(cr, 20, 30, 20, 16, 6);
            fill(cr);
            // Cairo's y axis points down, so angles around 1.5 pi are at the top: the arc passes
            // over the fingertip, reaching y = 9.
            cairo_arc(cr, 28, 18, 9, M_PI * 1.1, M_PI * 1.9);
            stroke(cr, 2);
            break;
        case 7: {  // soft 17: an ace and a six card
            cairo_save(cr);
            // Moving before rotating lets the card be drawn around the origin and tilt about its
            // own place. The saved state is restored so the second card does not inherit this
            // tilt.
            cairo_translate(cr, 23, 29);
            cairo_rotate(cr, -0.25);
            draw::roundedRect(cr, -8, -12, 16, 23, 2.5);
            fill(cr);
            draw::textCentered(cr, "A", 0, -1, 10, true, pal::kCardRed);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 34, 29);
            // A positive angle turns clockwise, so the six leans away from the ace and, drawn
            // later, overlaps it.
            cairo_rotate(cr, 0.2);
            draw::roundedRect(cr, -8, -12, 16, 23, 2.5);
            fill(cr);
            draw::textCentered(cr, "6", 0, -1, 10, true, pal::kInk);
            cairo_restore(cr);
            break;
        }
        case 8:  // rules: an open book
            cairo_move_to(cr, 28, 18);
            cairo_curve_to(cr, 23, 15, 18, 15, 13, 17);
            cairo_line_to(cr, 13, 39);
            cairo_curve_to(cr, 18, 37, 23, 37, 28, 40);
            cairo_curve_to(cr, 33, 37, 38, 37, 43, 39);
            cairo_line_to(cr, 43, 17);
            cairo_curve_to(cr, 38, 15, 33, 15, 28, 18);
            cairo_close_path(cr);
            fill(cr);
            cairo_move_to(cr, 28, 19);
            cairo_line_to(cr, 28, 38);
            cairo_set_line_width(cr, 1.5);
            draw::setColor(cr, hex(0x0C3A27));
            cairo_stroke(cr);
            break;
        case 9:  // help: question mark
            draw::textCentered(cr, "?", 28, 28, 28, true, kWhite);
            break;
        case 10:  // mail: envelope
            draw::roundedRect(cr, 13, 18, 30, 21, 2.5);
            fill(cr);
            cairo_move_to(cr, 14, 19);
            cairo_line_to(cr, 28, 30);
            cairo_line_to(cr, 42, 19);
            cairo_set_line_width(cr, 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            draw::setColor(cr, hex(0x0C3A27));
            cairo_stroke(cr);
            break;
        case 11:  // privacy: padlock
            // Cairo raises the end angle by full turns until it passes the start, so pi to 0 runs
            // over the top, from 21, 24 to 35, 24. The legs end at 27, hidden by the body that
            // starts at 26.
            cairo_arc(cr, 28, 24, 7, M_PI, 0);
            cairo_line_to(cr, 35, 27);
            cairo_move_to(cr, 21, 27);
            cairo_line_to(cr, 21, 24);
            stroke(cr, 3);
            draw::roundedRect(cr, 17, 26, 22, 17, 3);
            fill(cr);
            draw::circle(cr, 28, 33, 2.5);
            draw::setColor(cr, hex(0x0C3A27));
            cairo_fill(cr);
            break;
        // Reached by kind 12, the last entry of main's list.
        default:  // version: info mark
            draw::circle(cr, 28, 17, 3);
            fill(cr);
            draw::roundedRect(cr, 25, 23, 6, 18, 2);
            fill(cr);
            break;
    }
    save(c, name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Setting sprite dir>\n", argv[0]);
        return 2;
    }
    g_dir = argv[1];
    toggle("btn_on", true);
    toggle("btn_off", false);
    // The order gives the part number passed to segment, so "left" must stay first and "right"
    // last.
    const char* parts[] = {"left", "middle", "right"};
    for (int i = 0; i < 3; ++i) {
        segment(std::string("btn_") + parts[i] + "_white", i, false);
        segment(std::string("btn_") + parts[i] + "_blue", i, true);
    }
    // The index of each name picks the case drawn by icon. A new entry needs a matching case and a
    // higher loop bound.
    const char* icons[] = {"ico_music",     "ico_sound",    "ico_cardface", "ico_deck", "ico_insurance",
                           "ico_surrender", "ico_handdrag", "ico_soft17",   "ico_rules", "ico_help",
                           "ico_mail",      "ico_privacy",  "ico_version"};
    for (int i = 0; i < 13; ++i) icon(icons[i], i);
    {
        Canvas c(660, 96);
        // The 2-unit margin leaves room for the outer half of the 1.2-wide outline.
        draw::roundedRect(c.cr(), 2, 2, 656, 92, 18);
        draw::setColor(c.cr(), kWhite, 0.1);
        cairo_fill_preserve(c.cr());
        cairo_set_line_width(c.cr(), 1.2);
        draw::setColor(c.cr(), kWhite, 0.18);
        cairo_stroke(c.cr());
        save(c, "row_bg");
    }
    for (bool blue : {false, true}) {
        Canvas c(90, 60);
        cairo_t* cr = c.cr();
        // The shadow shape is 2 units lower than the button, so its lower edge shows beneath once
        // the button is painted over it.
        draw::softShadow(c, [](cairo_t* s) { draw::roundedRect(s, 4, 6, 82, 50, 12); }, 0, 0, 2, 0.4);
        draw::roundedRect(cr, 4, 4, 82, 50, 12);
        if (blue)
            draw::verticalGradient(cr, 4, 54, hex(0x4DA3FF), hex(0x1F6FD8));
        else
            draw::verticalGradient(cr, 4, 54, hex(0xFFFFFF), hex(0xE6E8EC));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        draw::setColor(cr, blue ? hex(0x1656B0) : hex(0xB8BEC8));
        cairo_stroke(cr);
        save(c, blue ? "btn_deck_small_blue" : "btn_deck_small");
    }
    return 0;
}
