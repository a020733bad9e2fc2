#pragma once

#include <cairo.h>

#include <string>

// A drawing surface in canvas units. Every sprite is stored at twice its
// canvas size, so the context is pre-scaled by 2 and callers draw in units.
class Canvas {
public:
    static constexpr double kScale = 2.0;

    Canvas(double width_units, double height_units, double scale = kScale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;

    // Writes the surface as PNG, creating parent folders; exits on failure
    // so a broken build step never leaves a half-written asset set behind.
    void save(const std::string& path) const;

private:
    double width_;
    double height_;
    double scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
