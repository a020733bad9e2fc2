/*
 * Owns a cairo image surface and its context for as long as the object lives, and writes the
 * result as PNG. The constructor fixes scale and font options once, so callers draw in units and
 * the pixel size is needed only for direct work on the surface.
 */
#include "Canvas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

Canvas::Canvas(double width_units, double height_units, double scale)
    : width_(width_units), height_(height_units), scale_(scale) {
    // Sizes are rounded to whole pixels: 10.3 units at scale 2 give 20.6, so 21 pixels.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                          static_cast<int>(std::lround(width_units * scale)),
                                          static_cast<int>(std::lround(height_units * scale)));
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, scale, scale);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted metrics keep text layout identical on every machine.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

int Canvas::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

void Canvas::save(const std::string& path) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Finishes pending drawing so the pixels are complete before they are written.
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}
