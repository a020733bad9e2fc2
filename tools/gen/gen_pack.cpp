// Texture packs: the sprites of one atlas folder (or one loose texture) at a
// given density, each a page of raw RGBA the window uploads as it is, with no
// decoding at start-up. The art is drawn at 2 pixels per canvas unit;
// a pack at 0.75, 1 or 1.5 px per unit is that art averaged down by area.
// Usage: bj_gen_pack atlas <png dir> <out.pack> <px per unit>
//        bj_gen_pack single <png file> <out.pack> <px per unit>
// The format is read by src/platform/sdl/SdlTexturePack.cpp (little-endian):
//   "BJPK", u32 version = 1, u32 pages, pages x (u32 w, u32 h),
//   u32 sprites, sprites x (u16 name length, name, u32 page, x, y, w, h),
//   then each page's pixels, w * h * 4 bytes of straight-alpha R, G, B, A.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kArtScale = 2.0;  // pixels per canvas unit of the PNGs
constexpr int kPadding = 1;
constexpr int kPageLimit = 2048;
constexpr int kBigSprite = 1024;   // art pixels: larger sprites fill their page without a border

struct Image {
    std::string name;
    int w = 0, h = 0;
    std::vector<float> px;  // premultiplied RGBA, 0..1
};

struct Placed {
    const Image* image;
    int page, x, y;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bj_gen_pack: %s\n", what.c_str());
    std::exit(1);
}

// The PNG averaged down to `f` of its size; each output pixel takes the exact
// area of the source it covers.
Image loadScaled(const fs::path& file, double f) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) fail("cannot read " + file.string());
    cairo_surface_flush(s);
    const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(s);
    Image out;
    out.name = file.stem().string();
    out.w = std::max(1, static_cast<int>(std::lround(sw * f)));
    out.h = std::max(1, static_cast<int>(std::lround(sh * f)));
    const double kx = static_cast<double>(sw) / out.w, ky = static_cast<double>(sh) / out.h;
    // Source spans and weights of each output column and row.
    struct Tap {
        int i;
        float w;
    };
    auto taps = [](int n_out, double k, int n_src) {
        std::vector<std::vector<Tap>> t(n_out);
        for (int o = 0; o < n_out; ++o) {
            double a = o * k, b = (o + 1) * k;
            for (int i = static_cast<int>(std::floor(a)); i < std::min(n_src, static_cast<int>(std::ceil(b))); ++i) {
                double w = std::min(b, i + 1.0) - std::max(a, static_cast<double>(i));
                if (w > 0) t[o].push_back({i, static_cast<float>(w / k)});
            }
        }
        return t;
    };
    auto cols = taps(out.w, kx, sw), rows = taps(out.h, ky, sh);
    // Rows first: each output row is the weighted sum of source rows.
    std::vector<float> tmp(static_cast<size_t>(out.h) * sw * 4, 0.0f);
    for (int oy = 0; oy < out.h; ++oy)
        for (const Tap& t : rows[oy]) {
            const uint32_t* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(t.i) * stride);
            float* dst = &tmp[static_cast<size_t>(oy) * sw * 4];
            for (int x = 0; x < sw; ++x) {
                uint32_t p = src[x];
                dst[x * 4 + 0] += t.w * ((p >> 16) & 255) / 255.0f;
                dst[x * 4 + 1] += t.w * ((p >> 8) & 255) / 255.0f;
                dst[x * 4 + 2] += t.w * (p & 255) / 255.0f;
                dst[x * 4 + 3] += t.w * (alpha ? ((p >> 24) & 255) / 255.0f : 1.0f);
            }
        }
    out.px.assign(static_cast<size_t>(out.w) * out.h * 4, 0.0f);
    for (int oy = 0; oy < out.h; ++oy)
        for (int ox = 0; ox < out.w; ++ox) {
            float* dst = &out.px[(static_cast<size_t>(oy) * out.w + ox) * 4];
            for (const Tap& t : cols[ox]) {
                const float* src = &tmp[(static_cast<size_t>(oy) * sw + t.i) * 4];
                for (int c = 0; c < 4; ++c) dst[c] += t.w * src[c];
            }
        }
    cairo_surface_destroy(s);
    return out;
}

void put32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void write(const fs::path& out_file, const std::vector<Image>& images, double f) {
    // Every sprite is a page of its own: a page goes to the GPU when its
    // sprite is first drawn, so a screen holds the sprites it shows and no
    // neighbours. A transparent border keeps the edges filtered as on a
    // shared page; big images (backgrounds) fill their page edge to edge.
    std::vector<std::pair<int, int>> pages;
    std::vector<Placed> placed;
    const int big = static_cast<int>(std::lround(kBigSprite * f / kArtScale));
    for (const Image& image : images) {
        const Image* im = &image;
        const bool alone = im->w > big || im->h > big || im->w + 2 * kPadding > kPageLimit || im->h + 2 * kPadding > kPageLimit;
        const int pad = alone ? 0 : kPadding;
        pages.push_back({im->w + 2 * pad, im->h + 2 * pad});
        placed.push_back({im, static_cast<int>(pages.size()) - 1, pad, pad});
    }

    std::vector<unsigned char> head{'B', 'J', 'P', 'K'};
    put32(head, 1);
    put32(head, static_cast<uint32_t>(pages.size()));
    for (auto [w, h] : pages) {
        put32(head, static_cast<uint32_t>(w));
        put32(head, static_cast<uint32_t>(h));
    }
    put32(head, static_cast<uint32_t>(placed.size()));
    for (const Placed& p : placed) {
        head.push_back(static_cast<unsigned char>(p.image->name.size() & 255));
        head.push_back(static_cast<unsigned char>(p.image->name.size() >> 8));
        head.insert(head.end(), p.image->name.begin(), p.image->name.end());
        for (int v : {p.page, p.x, p.y, p.image->w, p.image->h}) put32(head, static_cast<uint32_t>(v));
    }
    fs::create_directories(out_file.parent_path());
    FILE* out = std::fopen(out_file.c_str(), "wb");
    if (!out) fail("cannot write " + out_file.string());
    std::fwrite(head.data(), 1, head.size(), out);
    for (size_t page = 0; page < pages.size(); ++page) {
        auto [pw, ph] = pages[page];
        std::vector<unsigned char> pixels(static_cast<size_t>(pw) * ph * 4, 0);
        for (const Placed& p : placed) {
            if (p.page != static_cast<int>(page)) continue;
            for (int y = 0; y < p.image->h; ++y)
                for (int x = 0; x < p.image->w; ++x) {
                    const float* s = &p.image->px[(static_cast<size_t>(y) * p.image->w + x) * 4];
                    unsigned char* d = &pixels[(static_cast<size_t>(p.y + y) * pw + p.x + x) * 4];
                    float a = std::clamp(s[3], 0.0f, 1.0f);
                    // Straight alpha, as the window blends.
                    for (int c = 0; c < 3; ++c) {
                        float v = a > 0 ? std::clamp(s[c] / a, 0.0f, 1.0f) : 0.0f;
                        d[c] = static_cast<unsigned char>(std::lround(v * 255));
                    }
                    d[3] = static_cast<unsigned char>(std::lround(a * 255));
                }
        }
        std::fwrite(pixels.data(), 1, pixels.size(), out);
    }
    if (std::fclose(out) != 0) fail("cannot write " + out_file.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::string(argv[1]) != "atlas" && std::string(argv[1]) != "single")) {
        std::fprintf(stderr, "usage: %s atlas|single <png dir or file> <out.pack> <px per unit>\n", argv[0]);
        return 2;
    }
    const double f = std::atof(argv[4]) / kArtScale;
    if (!(f > 0 && f <= 1)) fail("the density must be above 0 and at most 2");
    std::vector<Image> images;
    if (std::string(argv[1]) == "single") {
        images.push_back(loadScaled(argv[2], f));
    } else {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(argv[2]))
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        if (files.empty()) fail(std::string("no sprites in ") + argv[2]);
        for (const auto& file : files) images.push_back(loadScaled(file, f));
    }
    write(argv[3], images, f);
    return 0;
}
