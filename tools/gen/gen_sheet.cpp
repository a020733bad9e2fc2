// Contact sheet of one atlas folder: every sprite on a checkerboard, with its
// name and pixel size. Usage: bj_gen_sheet <sprite dir> <out.png>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Natural order, so card2 comes before card10.
bool naturalLess(const std::string& a, const std::string& b) {
    // Walks both names together, comparing runs of digits by value and other characters one by
    // one. For card2 and card10 the shared letters are skipped, then 2 is less than 10.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t i2 = i, j2 = j;
            while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) ++i2;
            while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) ++j2;
            long va = std::stol(a.substr(i, i2 - i));
            long vb = std::stol(b.substr(j, j2 - j));
            if (va != vb) return va < vb;
            // Equal numbers skip their whole runs, which may differ in length, so 01 and 1 count
            // as the same.
            i = i2;
            j = j2;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out here, so the one with nothing left sorts first: card comes before
    // card2.
    return a.size() - i < b.size() - j;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sprite dir> <out.png>\n", argv[0]);
        return 2;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(argv[1]))
        if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end(), naturalLess);
    // Must come before the layout, where zero names would give zero columns and a division by
    // zero.
    if (names.empty()) {
        std::fprintf(stderr, "no sprites in %s\n", argv[1]);
        return 1;
    }
    const int cell_w = 240, thumb = 216, label_h = 34, cell_h = thumb + label_h + 10;
    const int columns = std::min<int>(8, static_cast<int>(names.size()));
    // Rounds up so a part-filled last row still gets space: 20 sprites in 8 columns make 3 rows
    // and a sheet of 1920 by 836 pixels.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    const int header = 56;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell_w, header + rows * cell_h);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.19);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 26);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 12, 38);
    std::string title = fs::path(argv[1]).filename().string() + "  (" + std::to_string(names.size()) + " sprites)";
    cairo_show_text(cr, title.c_str());
    for (size_t i = 0; i < names.size(); ++i) {
        // Centres the thumbnail in its cell with 12 pixels on each side. In a sheet of 8 columns,
        // sprite 9 lands in column 1, row 1, at 252, 320.
        const int x = static_cast<int>(i % columns) * cell_w + (cell_w - thumb) / 2;
        const int y = header + static_cast<int>(i / columns) * cell_h + 4;
        // Checkerboard shows transparency.
        for (int cy = 0; cy < thumb; cy += 12)
            for (int cx = 0; cx < thumb; cx += 12) {
                bool dark = ((cx / 12) + (cy / 12)) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.42 : 0.55, dark ? 0.42 : 0.55, dark ? 0.45 : 0.58);
                cairo_rectangle(cr, x + cx, y + cy, 12, 12);
                cairo_fill(cr);
            }
        std::string path = std::string(argv[1]) + "/" + names[i] + ".png";
        // Cairo returns an error surface, not null, for a file it cannot read. The check below
        // then skips the picture, while the label is still written and the surface is still
        // released.
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        int w = cairo_image_surface_get_width(img);
        int h = cairo_image_surface_get_height(img);
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS && w > 0 && h > 0) {
            // Shrinks to fit but never enlarges: a 432 by 108 sprite is drawn at half size, 216 by
            // 54, and a small one keeps its own pixels.
            double s = std::min(1.0, std::min(double(thumb) / w, double(thumb) / h));
            cairo_save(cr);
            // Moving before scaling keeps the centring offset in sheet pixels.
            cairo_translate(cr, x + (thumb - w * s) / 2, y + (thumb - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            // The filter belongs to the pattern just made by setting the source, so it has to be
            // set again for each image.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_size(cr, 15);
        cairo_move_to(cr, x, y + thumb + 17);
        cairo_show_text(cr, names[i].c_str());
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, x, y + thumb + 32);
        // Sprites hold 2 pixels per canvas unit, so the label shows half the pixel size, rounded
        // down: 201 pixels reads as 100.
        std::string size = std::to_string(w / 2) + "x" + std::to_string(h / 2) + " u";
        cairo_show_text(cr, size.c_str());
    }
    cairo_destroy(cr);
    fs::create_directories(fs::path(argv[2]).parent_path());
    cairo_status_t st = cairo_surface_write_to_png(sheet, argv[2]);
    cairo_surface_destroy(sheet);
    // The write status becomes the exit code, so a calling build step can tell when no sheet was
    // saved.
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}
