/*
 * Provides the shapes, gradients, text and pixel effects that sprites are painted with. Path
 * functions only add to the current path and source functions only set the paint, so the caller
 * decides when to fill or stroke. Shadows and glows draw a shape into a separate mask, blur it and
 * paint through it onto the canvas, while blur and noise change the pixels of a surface directly.
 */
#include "Draw.h"

#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace draw {

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs cross, so a 40 by 10 box
    // gets at most 5.
    r = std::min({r, w / 2, h / 2});
    // Starts a fresh sub-path; otherwise cairo_arc would draw a line from the current point to the
    // start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h) { roundedRect(cr, x, y, w, h, std::min(w, h) / 2); }

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Cairo's y axis points down, so -90 degrees puts the first tip at the top. Outer and
        // inner corners alternate: 5 points give 10 corners, 36 degrees apart.
        double a = rot - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? r_out : r_in;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so it can be released here while it
    // stays the source.
    cairo_pattern_destroy(p);
}

void radialGradient(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double inner_alpha,
                    double outer_alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner_alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer_alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

namespace {

// Each suit is drawn in a unit box centred on the origin, then scaled.
void heartUnit(cairo_t* cr) {
    // Starts in the notch between the lobes, runs down the left side to the tip at y = 0.5 and
    // returns up the right side as its mirror image.
    cairo_move_to(cr, 0, -0.27);
    cairo_curve_to(cr, 0, -0.43, -0.14, -0.5, -0.26, -0.5);
    cairo_curve_to(cr, -0.42, -0.5, -0.5, -0.37, -0.5, -0.22);
    cairo_curve_to(cr, -0.5, 0.04, -0.2, 0.2, 0, 0.5);
    cairo_curve_to(cr, 0.2, 0.2, 0.5, 0.04, 0.5, -0.22);
    cairo_curve_to(cr, 0.5, -0.37, 0.42, -0.5, 0.26, -0.5);
    cairo_curve_to(cr, 0.14, -0.5, 0, -0.43, 0, -0.27);
    cairo_close_path(cr);
}

void spadeUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, -0.18, -0.24, -0.5, -0.06, -0.5, 0.15);
    cairo_curve_to(cr, -0.5, 0.3, -0.39, 0.38, -0.27, 0.38);
    cairo_curve_to(cr, -0.15, 0.38, -0.07, 0.31, -0.04, 0.24);
    cairo_curve_to(cr, -0.05, 0.37, -0.11, 0.45, -0.21, 0.5);
    // This edge is the foot of the stem, which is part of the same outline as the leaf.
    cairo_line_to(cr, 0.21, 0.5);
    cairo_curve_to(cr, 0.11, 0.45, 0.05, 0.37, 0.04, 0.24);
    cairo_curve_to(cr, 0.07, 0.31, 0.15, 0.38, 0.27, 0.38);
    cairo_curve_to(cr, 0.39, 0.38, 0.5, 0.3, 0.5, 0.15);
    cairo_curve_to(cr, 0.5, -0.06, 0.18, -0.24, 0, -0.5);
    cairo_close_path(cr);
}

void clubUnit(cairo_t* cr) {
    const double r = 0.225;
    circle(cr, 0, -0.265, r);
    circle(cr, -0.265, 0.085, r);
    circle(cr, 0.265, 0.085, r);
    // The small middle circle closes the gap that the three lobes leave between them.
    circle(cr, 0, 0.0, 0.14);
    // The stem runs the same way round as the lobes, so the union fills.
    cairo_move_to(cr, 0.045, 0.05);
    cairo_curve_to(cr, 0.05, 0.3, 0.1, 0.43, 0.21, 0.5);
    cairo_line_to(cr, -0.21, 0.5);
    cairo_curve_to(cr, -0.1, 0.43, -0.05, 0.3, -0.045, 0.05);
    cairo_close_path(cr);
}

void diamondUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.25, -0.15, 0.4, 0);
    cairo_curve_to(cr, 0.25, 0.15, 0.12, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.25, 0.15, -0.4, 0);
    cairo_curve_to(cr, -0.25, -0.15, -0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

void selectFont(cairo_t* cr, double size, bool bold) {
    // The face, weight and size stay set on the context afterwards; the text path functions depend
    // on that after measuring.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Three passes of a running-sum box filter approximate a Gaussian.
void boxPass(std::vector<float>& data, int w, int h, int channels, int r, bool horizontal) {
    // Holds one blurred row or column. Results cannot go straight back into the data, because the
    // running sum still has to subtract the original values.
    std::vector<float> line(std::max(w, h) * channels);
    int n = horizontal ? w : h;
    int lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i, int c) -> float& {
            int x = horizontal ? i : l;
            int y = horizontal ? l : i;
            return data[(static_cast<size_t>(y) * w + x) * channels + c];
        };
        for (int c = 0; c < channels; ++c) {
            double sum = 0;
            // Samples outside the image count as 0 while the divisor stays 2r + 1, so the blur
            // fades out at the borders.
            for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? at(i, c) : 0.0f;
            // Each step drops one sample and takes in one, so the cost does not grow with r. With
            // r = 1 and the values 3, 6, 9 the sums are 9, 18 and 15, giving 3, 6 and 5.
            for (int i = 0; i < n; ++i) {
                line[i * channels + c] = static_cast<float>(sum / (2 * r + 1));
                int out = i - r;
                int in = i + r + 1;
                if (out >= 0) sum -= at(out, c);
                if (in < n) sum += at(in, c);
            }
        }
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) at(i, c) = line[i * channels + c];
    }
}

}  // namespace

void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    // Restoring the transform does not discard the path, so the suit stays in place at its scaled
    // size, ready for the caller to fill. Size is the full height of the box; the diamond is only
    // 0.8 of it wide.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (suit) {
        case Suit::Heart: heartUnit(cr); break;
        case Suit::Spade: spadeUnit(cr); break;
        case Suit::Club: clubUnit(cr); break;
        case Suit::Diamond: diamondUnit(cr); break;
    }
    cairo_restore(cr);
}

TextBox measure(cairo_t* cr, const std::string& text, double size, bool bold) {
    selectFont(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return TextBox{e.width, e.height, e.x_bearing, e.y_bearing, e.x_advance};
}

double fitSize(cairo_t* cr, const std::string& text, double size, bool bold, double max_width) {
    TextBox box = measure(cr, text, size, bold);
    // Text that already fits keeps its size, and so does text without ink, which would otherwise
    // divide by zero.
    if (box.width <= max_width || box.width <= 0) return size;
    // Width is taken as proportional to font size: 120 wide at size 20 with a limit of 60 gives
    // size 10.
    return size * max_width / box.width;
}

void textPathCentered(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold) {
    TextBox box = measure(cr, text, size, bold);
    // Centres the inked box and not the advance width. With a width of 20, a bearing of 2 and cx =
    // 50 the pen starts at 38, so the ink runs from 40 to 60.
    cairo_move_to(cr, cx - box.width / 2 - box.x_bearing, cy - box.height / 2 - box.y_bearing);
    cairo_text_path(cr, text.c_str());
}

void textPathLeft(cairo_t* cr, const std::string& text, double x, double cy, double size, bool bold) {
    TextBox box = measure(cr, text, size, bold);
    // Taking off the bearing puts the first ink, not the pen position, at x.
    cairo_move_to(cr, x - box.x_bearing, cy - box.height / 2 - box.y_bearing);
    cairo_text_path(cr, text.c_str());
}

void textCentered(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold, Rgb color,
                  double alpha) {
    // Drops any path left over on the context, which would otherwise be filled together with the
    // text.
    cairo_new_path(cr);
    textPathCentered(cr, text, cx, cy, size, bold);
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

void blur(cairo_surface_t* surface, int radius_px) {
    if (radius_px <= 0) return;
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    bool a8 = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8;
    // All four bytes of a colour pixel are blurred alike. That works because cairo stores colour
    // already multiplied by alpha, so transparent pixels add no colour of their own.
    int channels = a8 ? 1 : 4;
    unsigned char* px = cairo_image_surface_get_data(surface);
    std::vector<float> data(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * channels; ++x) data[static_cast<size_t>(y) * w * channels + x] = px[y * stride + x];
    // Each of the three passes spreads by half the radius: 8 gives r = 4, a box of 9 pixels and a
    // total reach of 12. A radius of 1 would halve to 0 and is raised to 1.
    int r = std::max(1, radius_px / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, w, h, channels, r, true);
        boxPass(data, w, h, channels, r, false);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * channels; ++x)
            px[y * stride + x] = static_cast<unsigned char>(
                std::clamp(std::lround(data[static_cast<size_t>(y) * w * channels + x]), 0L, 255L));
    // Tells cairo that the pixels were changed behind its back, so it does not go on using cached
    // content.
    cairo_surface_mark_dirty(surface);
}

namespace {
cairo_surface_t* blurredMask(Canvas& canvas, const std::function<void(cairo_t*)>& shape, double blur_units) {
    // The mask has the canvas's pixel size and keeps coverage only, so the shape's colour does not
    // matter. The shape is drawn with the canvas scale alone, without any transform currently set
    // on the canvas. The caller must destroy the returned surface.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, canvas.pixelWidth(), canvas.pixelHeight());
    cairo_t* cr = cairo_create(mask);
    cairo_scale(cr, canvas.scale(), canvas.scale());
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    shape(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    blur(mask, static_cast<int>(std::lround(blur_units * canvas.scale())));
    return mask;
}
}  // namespace

void softShadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, double dx, double dy, double blur_units,
                double alpha) {
    cairo_surface_t* mask = blurredMask(canvas, shape, blur_units);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The mask is already in pixels, so the canvas scale must not be applied to it again. For the
    // same reason the offset is converted by hand: 3 units at scale 2 move the shadow by 6 pixels.
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, 0, 0, 0.02, alpha);
    cairo_mask_surface(cr, mask, dx * canvas.scale(), dy * canvas.scale());
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void glowAround(Canvas& canvas, const std::function<void(cairo_t*)>& shape, double blur_units, Rgb color,
                double alpha) {
    cairo_surface_t* mask = blurredMask(canvas, shape, blur_units);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setColor(cr, color, alpha);
    // Unlike the shadow, the glow has no offset and spreads evenly around the shape. The part
    // beneath the shape is painted too, so the shape itself has to be drawn afterwards.
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void addNoise(Canvas& canvas, double amplitude, unsigned long long seed) {
    cairo_surface_t* s = canvas.surface();
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* px = cairo_image_surface_get_data(s);
    Rng rng(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(px + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t v = row[x];
            int a = static_cast<int>(v >> 24);
            // Empty pixels are left alone and use up no random number, so the grain depends on the
            // seed and on which pixels are covered.
            if (a == 0) continue;
            // One value serves all three channels, so the noise changes brightness and not hue. It
            // shrinks with alpha: a draw of 1 at amplitude 10 adds 5 when alpha is 128.
            int n = static_cast<int>(std::lround(rng.bipolar() * amplitude * a / 255.0));
            // Colour is stored multiplied by alpha, so a channel may not exceed a; the clamp keeps
            // the pixel valid.
            auto ch = [&](int shift) { return std::clamp(static_cast<int>((v >> shift) & 0xFF) + n, 0, a); };
            row[x] = (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(ch(16)) << 16) |
                     (static_cast<uint32_t>(ch(8)) << 8) | static_cast<uint32_t>(ch(0));
        }
    }
    cairo_surface_mark_dirty(s);
}

void goldSource(cairo_t* cr, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    auto stop = [&](double t, Rgb c) { cairo_pattern_add_color_stop_rgb(p, t, c.r, c.g, c.b); };
    stop(0.0, pal::kGoldLight);
    // The short step from 0.45 to 0.55 makes a fairly sharp change from light to dark just around
    // the middle, which reads as a metallic edge.
    stop(0.45, pal::kGold);
    stop(0.55, hex(0xC9962E));
    stop(1.0, hex(0xF2CF6E));
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

}  // namespace draw
