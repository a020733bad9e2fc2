// The generated asset set: every name the layouts and the code use exists,
// every picture and clip decodes, and the clips keep the house rules for
// length, immediate start, loudness and seamless music loops.
#include "support/CodeAssetNames.h"
#include "platform/TexturePack.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pictures, sounds, fonts and packs are looked up under this root, which the build passes in as a
// macro. The layouts come from the source tree instead.
const fs::path kAssets = BJ_ASSETS_DIR;
const fs::path kLayouts = fs::path(BJ_SOURCE_DIR) / "assets" / "layouts";

// A file that can't be opened gives an empty vector and no error. The size checks in pngHeader and
// parseWav then turn that into nullopt.
std::vector<unsigned char> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its numbers with the high byte first. Each byte is widened before the shift, since
// shifting a promoted int by 24 could reach its sign bit.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
// RIFF stores the low byte first: the bytes 44 AC 00 00 (hex) read as 0xAC44, which is 44100.
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

struct PngSize {
    uint32_t width, height;
};
// Reads the size without decoding the picture, so the test can hold it against what cairo reports.
std::optional<PngSize> pngHeader(const std::vector<unsigned char>& bytes) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8 of the signature plus a whole IHDR chunk: 4 length, 4 type, 13 data and 4
    // checksum. This also covers the reads at 16 and 20 below.
    if (bytes.size() < 33 || !std::equal(sig, sig + 8, bytes.begin())) return std::nullopt;
    if (std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") return std::nullopt;
    return PngSize{be32(&bytes[16]), be32(&bytes[20])};
}

// A decoded clip. The fields start at 0, and frames() and seconds() return 0 for an empty one
// where they would otherwise divide by zero.
struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;  // interleaved
    // A frame is one sample for each channel: 88200 stereo samples are 44100 frames, or one second
    // at 44100 Hz.
    size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return rate ? double(frames()) / rate : 0; }
    // One channel as floats in -1..1.
    std::vector<double> channel(int c) const {
        std::vector<double> out(frames());
        // Dividing by 32768 maps the lowest sample to exactly -1 and the highest to just under 1.
        // The index steps over the other channels, so c must be below channels.
        for (size_t i = 0; i < out.size(); ++i) out[i] = samples[i * channels + c] / 32768.0;
        return out;
    }
};

// Walks the RIFF chunks after the 12-byte header, takes the format from "fmt " and the samples
// from "data", and passes over other chunks. Gives nullopt for anything but complete 16-bit PCM.
std::optional<Wav> parseWav(const std::vector<unsigned char>& b) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return std::nullopt;
    Wav wav;
    bool have_fmt = false, have_data = false;
    size_t pos = 12;
    // A chunk header takes 8 bytes, so a shorter tail ends the walk without being read.
    while (pos + 8 <= b.size()) {
        std::string id(b.begin() + pos, b.begin() + pos + 4);
        uint32_t size = le32(&b[pos + 4]);
        size_t body = pos + 8;
        // A chunk that claims more than the file holds is refused here, before its body is read.
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt ") {
            // The bit depth sits at offset 14 and takes two bytes, hence the minimum of 16.
            if (size < 16 || le16(&b[body]) != 1) return std::nullopt;  // PCM only
            wav.channels = le16(&b[body + 2]);
            wav.rate = static_cast<int>(le32(&b[body + 4]));
            wav.bits = le16(&b[body + 14]);
            have_fmt = true;
        } else if (id == "data") {
            // The samples can't be read before the format is known, so a "data" chunk ahead of
            // "fmt " is refused as well.
            if (!have_fmt || wav.bits != 16) return std::nullopt;
            // Two bytes make a sample. An odd size loses its last byte, which keeps the loop
            // inside the chunk.
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(le16(&b[body + 2 * i]));
            have_data = true;
        }
        // RIFF pads chunks to an even length without counting the pad byte, so a body of 5 bytes
        // moves the position on by 6.
        pos = body + size + (size & 1);
    }
    // Callers may rely on at least one channel, so channel(0) is valid on any clip returned.
    if (!have_fmt || !have_data || wav.channels < 1) return std::nullopt;
    return wav;
}

// RMS of the loudest 100 ms window, in dB of full scale.
double loudestWindowDb(const std::vector<double>& x, int rate) {
    // At 44100 Hz the window is 4410 samples. A clip shorter than that is measured as a whole.
    const size_t w = std::min(x.size(), static_cast<size_t>(rate / 10));
    double sum = 0;
    for (size_t i = 0; i < w; ++i) sum += x[i] * x[i];
    double best = sum;
    for (size_t i = w; i < x.size(); ++i) {
        // Slides the window by one sample, adding the square that enters and taking off the one
        // that leaves, so the cost doesn't grow with the window length.
        sum += x[i] * x[i] - x[i - w] * x[i - w];
        best = std::max(best, sum);
    }
    // Ten times the log of the mean square equals twenty times the log of the RMS: a steady 0.1
    // gives 0.01 and so -20 dB. The floor of 1e-12 turns silence into -120 dB instead of minus
    // infinity, and the other max keeps an empty clip from dividing by zero.
    return 10 * std::log10(std::max(best / std::max<size_t>(w, 1), 1e-12));
}

// A sprite named in a layout, with its path inside the JSON for the failure message, such as
// "file.json/children[0]/image".
struct SpriteRef {
    std::string atlas, sprite, where;
};

// Every object with string members "atlas" and "sprite", at any depth.
void collectSpriteRefs(const nlohmann::json& node, const std::string& where, std::vector<SpriteRef>& out) {
    if (node.is_object()) {
        auto a = node.find("atlas");
        auto s = node.find("sprite");
        // The type checks come first because get<std::string>() throws on a value of another type.
        if (a != node.end() && s != node.end() && a->is_string() && s->is_string())
            out.push_back({a->get<std::string>(), s->get<std::string>(), where});
        // The members are searched even when the object itself was a reference, so nested ones are
        // found too.
        for (const auto& [key, value] : node.items()) collectSpriteRefs(value, where + "/" + key, out);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) collectSpriteRefs(node[i], where + "[" + std::to_string(i) + "]", out);
    }
}

fs::path spritePath(const std::string& atlas, const std::string& name) {
    return kAssets / "Sprites" / atlas / (name + ".png");
}

std::vector<fs::path> filesWithExtension(const fs::path& root, const std::string& ext) {
    std::vector<fs::path> files;
    // The directory iterator would throw on a missing root. Returning an empty list instead means
    // callers must check for themselves that there was something to look at.
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
    // Directory order is unspecified, so sorting makes failures appear in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// Takes the bare clip name without its extension, as it stands in kCodeMusic.
bool isMusic(const std::string& name) {
    return std::find(kCodeMusic.begin(), kCodeMusic.end(), name) != kCodeMusic.end();
}

}  // namespace

TEST(AssetCatalog, ScannerFindsSpriteReferencesAtAnyDepth) {
    auto doc = nlohmann::json::parse(R"({
        "image": {"atlas": "GameScreen", "sprite": "Bet5"},
        "children": [{"name": "a", "children": [{"image": {"atlas": "Home", "sprite": "lock"}}]},
                     {"frames": [{"atlas": "Common", "sprite": "star"}, {"atlas": 3, "sprite": "x"}]}],
        "text": {"sprite": "not a reference without an atlas"}
    })");
    std::vector<SpriteRef> refs;
    collectSpriteRefs(doc, "fixture", refs);
    std::set<std::string> found;
    // Collecting into a set makes the comparison independent of the order of the walk. The entry
    // with a numeric atlas and the text without an atlas must both be absent.
    for (const auto& r : refs) found.insert(r.atlas + "/" + r.sprite);
    EXPECT_EQ(found, (std::set<std::string>{"GameScreen/Bet5", "Home/lock", "Common/star"}));
}

TEST(AssetCatalog, EverySpriteNamedByALayoutExists) {
    // Without this check a missing folder would give an empty file list and the test would pass
    // having looked at nothing.
    ASSERT_TRUE(fs::is_directory(kLayouts)) << kLayouts;
    for (const fs::path& file : filesWithExtension(kLayouts, ".json")) {
        std::ifstream in(file);
        // The last argument turns exceptions off, so a bad file comes back as a discarded value
        // and can be reported by name.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "layout does not parse: " << file;
        std::vector<SpriteRef> refs;
        collectSpriteRefs(doc, file.filename().string(), refs);
        // EXPECT rather than ASSERT lets one run list all the missing sprites.
        for (const SpriteRef& r : refs)
            EXPECT_TRUE(fs::exists(spritePath(r.atlas, r.sprite)))
                << r.where << " names " << r.atlas << "/" << r.sprite << ", which the build did not make";
    }
}

TEST(AssetCatalog, EveryNameTheCodeUsesExists) {
    // A copy, because the card faces are appended to it below.
    auto sprites = kCodeSprites;
    auto faces = codeCardFaceSprites();
    // Pins the generated list to 208 names, so a generator that returned too few could not make
    // the check below pass by default.
    ASSERT_EQ(faces.size(), 4u * 52u);
    sprites.insert(sprites.end(), faces.begin(), faces.end());
    for (const auto& [atlas, name] : sprites)
        EXPECT_TRUE(fs::exists(spritePath(atlas, name))) << "missing sprite " << atlas << "/" << name;
    for (const std::string& tex : kCodeTextures)
        EXPECT_TRUE(fs::exists(kAssets / (tex + ".png"))) << "missing texture " << tex;
    for (const std::string& sound : kCodeSounds)
        EXPECT_TRUE(fs::exists(kAssets / "Sounds" / (sound + ".wav"))) << "missing sound " << sound;
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        EXPECT_TRUE(fs::exists(kAssets / "Fonts" / font)) << "missing font " << font;
}

TEST(AssetCatalog, EveryPictureDecodesAtAnEvenSaneSize) {
    const auto files = filesWithExtension(kAssets, ".png");
    const size_t named = kCodeSprites.size() + codeCardFaceSprites().size() + kCodeTextures.size();
    // A lower bound only: the folder may hold pictures that these lists don't name.
    ASSERT_GE(files.size(), named) << "the generated picture set looks incomplete";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        auto header = pngHeader(readFile(file));
        ASSERT_TRUE(header.has_value()) << "not a PNG";
        // Sprites are drawn at twice their canvas size, so pixels come in pairs.
        EXPECT_EQ(header->width % 2, 0u);
        EXPECT_EQ(header->height % 2, 0u);
        EXPECT_GE(std::min(header->width, header->height), 8u);
        EXPECT_LE(std::max(header->width, header->height), 4096u);
        // On failure cairo returns an error surface and not null, so the status has to be asked,
        // and destroying it below is valid either way. Comparing the sizes ties the header bytes
        // to the decoded picture.
        cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
        EXPECT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(static_cast<uint32_t>(cairo_image_surface_get_width(img)), header->width);
        EXPECT_EQ(static_cast<uint32_t>(cairo_image_surface_get_height(img)), header->height);
        cairo_surface_destroy(img);
    }
}

TEST(AssetCatalog, EveryClipDecodesWithItsExpectedShape) {
    const auto files = filesWithExtension(kAssets / "Sounds", ".wav");
    ASSERT_GE(files.size(), kCodeSounds.size());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        auto wav = parseWav(readFile(file));
        ASSERT_TRUE(wav.has_value()) << "not a 16-bit PCM WAV";
        EXPECT_EQ(wav->rate, 44100);
        // Music must be stereo and last at least 30 s. Other clips must be mono and last between
        // 0.05 and 4 s.
        if (isMusic(file.stem().string())) {
            EXPECT_EQ(wav->channels, 2);
            EXPECT_GE(wav->seconds(), 30.0);
        } else {
            EXPECT_EQ(wav->channels, 1);
            EXPECT_GE(wav->seconds(), 0.05);
            EXPECT_LE(wav->seconds(), 4.0);
        }
    }
}

TEST(AssetCatalog, EffectsStartAtOnceAndShareOneLoudness) {
    std::vector<std::pair<std::string, double>> loudness;
    for (const std::string& name : kCodeSounds) {
        if (isMusic(name)) continue;
        SCOPED_TRACE(name);
        auto wav = parseWav(readFile(kAssets / "Sounds" / (name + ".wav")));
        ASSERT_TRUE(wav.has_value());
        const auto x = wav->channel(0);
        // 44100 * 0.005 is 220.5, cut to 220 samples.
        const size_t first_5ms = static_cast<size_t>(wav->rate * 0.005);
        // The threshold is a hundredth of full scale, about 328 in 16-bit steps, so faint noise
        // doesn't count as the start of the sound.
        auto loud = std::find_if(x.begin(), x.end(), [](double v) { return std::fabs(v) > 0.01; });
        // Has to stop the test here, since the distance taken next means nothing when no loud
        // sample was found.
        ASSERT_NE(loud, x.end()) << "silent clip";
        EXPECT_LE(static_cast<size_t>(loud - x.begin()), first_5ms) << "leading silence";
        loudness.emplace_back(name, loudestWindowDb(x, wav->rate));
    }
    // The median below reads an element, which needs a list that isn't empty.
    ASSERT_FALSE(loudness.empty());
    std::vector<double> levels;
    for (const auto& l : loudness) levels.push_back(l.second);
    // Puts the middle level in its sorted place without a full sort; with an even count it is the
    // upper of the two. The median keeps one stray clip from moving the reference the others are
    // held to. The levels are a copy because this reorders them.
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    const double median = levels[levels.size() / 2];
    for (const auto& [name, db] : loudness)
        EXPECT_NEAR(db, median, 3.0) << name << " is off the house loudness";
}

TEST(AssetCatalog, MusicLoopsWithoutASeam) {
    for (const std::string& name : kCodeMusic) {
        SCOPED_TRACE(name);
        auto wav = parseWav(readFile(kAssets / "Sounds" / (name + ".wav")));
        ASSERT_TRUE(wav.has_value());
        // Channels are checked apart, so a click in one can't be hidden by the other.
        for (int c = 0; c < wav->channels; ++c) {
            const auto x = wav->channel(c);
            ASSERT_GT(x.size(), 1000u);
            // The last sample must lead into the first like any two
            // neighbours inside the loop do.
            double largest_step = 0, sum = 0;
            // The largest jump between neighbours sets how big a seam may be in this clip, next to
            // the fixed limit of 0.03.
            for (size_t i = 1; i < x.size(); ++i) largest_step = std::max(largest_step, std::fabs(x[i] - x[i - 1]));
            for (double v : x) sum += v;
            const double seam = std::fabs(x.front() - x.back());
            EXPECT_LT(seam, 0.03) << "channel " << c;
            EXPECT_LE(seam, largest_step) << "channel " << c;
            // A DC offset would turn into a step when the player restarts.
            EXPECT_LT(std::fabs(sum / x.size()), 0.01) << "channel " << c;
        }
    }
}

// The texture packs the window draws from: one per atlas and table texture at
// each density, naming every picture of its folder at the size that density
// gives, with the art's colours (averaged by area) the right way up.
namespace pack_catalog {

struct Means {
    double a = 0, r = 0, g = 0, b = 0;  // alpha and alpha-weighted colour, 0..255
};

// Over rows [y0, y1) of a w-wide region; `at` gives premultiplied-or-not RGBA as the source stores it.
template <typename F>
Means mean(int w, int y0, int y1, F at) {
    Means m;
    double n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) {
            // The weighting by alpha happens here, so `at` must hand over plain colour: full red
            // at alpha 128 adds 128 to r, and a fully transparent pixel adds nothing. A source
            // that stores premultiplied colour has to divide it back first, as art_at does.
            double px[4];
            at(x, y, px);
            m.a += px[3];
            m.r += px[0] * px[3] / 255;
            m.g += px[1] * px[3] / 255;
            m.b += px[2] * px[3] / 255;
            ++n;
        }
    // An empty row range leaves all four means at 0 instead of dividing by zero.
    if (n > 0) m = {m.a / n, m.r / n, m.g / n, m.b / n};
    return m;
}

// The tolerance of 2.5 steps out of 255 leaves room for rounding when the art is scaled down.
void expectNear(const Means& a, const Means& b, const std::string& what) {
    EXPECT_NEAR(a.a, b.a, 2.5) << what;
    EXPECT_NEAR(a.r, b.r, 2.5) << what;
    EXPECT_NEAR(a.g, b.g, 2.5) << what;
    EXPECT_NEAR(a.b, b.b, 2.5) << what;
}

TEST(AssetCatalog, EveryPackHoldsItsFolderAtItsDensity) {
    const fs::path packs = kAssets / "Packs";
    ASSERT_TRUE(fs::is_directory(packs));
    int checked = 0;
    for (const char* scale : {"0.75", "1", "1.5", "2"}) {
        // Scale "1" gives 0.5 and "1.5" gives 0.75. The same string also names the pack folder, so
        // it is kept as text.
        const double f = std::atof(scale) / 2;  // the art is at 2 px per unit
        std::vector<std::pair<fs::path, fs::path>> jobs;  // pack, folder or file of the art
        for (const auto& e : fs::directory_iterator(kAssets / "Sprites"))
            jobs.push_back({packs / scale / "Sprites" / (e.path().filename().string() + ".pack"), e.path()});
        // Here each job is a single picture, so the pack is named after the file's stem. For the
        // atlases above it takes the folder's name.
        for (const auto& e : fs::directory_iterator(kAssets / "Textures" / "GameScreen"))
            jobs.push_back({packs / scale / "Textures" / "GameScreen" / (e.path().stem().string() + ".pack"), e.path()});
        for (const auto& [pack_path, art] : jobs) {
            std::string error;
            auto pack = eng::TexturePack::Read(pack_path.string(), &error);
            ASSERT_NE(pack, nullptr) << pack_path << ": " << error;
            std::vector<fs::path> pngs;
            if (fs::is_directory(art)) {
                for (const auto& e : fs::directory_iterator(art))
                    if (e.path().extension() == ".png") pngs.push_back(e.path());
            } else {
                pngs.push_back(art);
            }
            // Equal counts, together with the lookup of each name below, mean that the pack holds
            // no extra sprites either.
            EXPECT_EQ(pack->Sprites.size(), pngs.size()) << pack_path;
            for (const auto& png : pngs) {
                auto it = std::find_if(pack->Sprites.begin(), pack->Sprites.end(),
                                       [&](const auto& s) { return s.Name == png.stem().string(); });
                ASSERT_NE(it, pack->Sprites.end()) << pack_path << " lacks " << png.stem();
                cairo_surface_t* img = cairo_image_surface_create_from_png(png.c_str());
                ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS) << png;
                const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
                // Rounds to the nearest pixel but not below 1: a width of 50 at scale "0.75" is
                // 18.75 and becomes 19.
                EXPECT_EQ(it->Width, std::max(1, static_cast<int>(std::lround(w * f)))) << png << " at " << scale;
                EXPECT_EQ(it->Height, std::max(1, static_cast<int>(std::lround(h * f)))) << png << " at " << scale;
                // Colours at the density of a 720 x 1280 window (half the art), top and bottom halves apart.
                if (std::string(scale) == "1" && h >= 4) {
                    const auto& page = pack->Pages[it->Page];
                    const unsigned char* data = cairo_image_surface_get_data(img);
                    const int stride = cairo_image_surface_get_stride(img);
                    // Cairo's format without alpha leaves the top byte undefined, so such pixels
                    // are read as fully opaque.
                    const bool alpha = cairo_image_surface_get_format(img) == CAIRO_FORMAT_ARGB32;
                    auto art_at = [&](int x, int y, double* px) {
                        // Cairo keeps a pixel as one 32-bit number in the machine's own byte
                        // order, and the stride counts bytes, so the row is found first and then
                        // indexed by pixel.
                        uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
                        double a = alpha ? (p >> 24) & 255 : 255;
                        // The shifts 16, 8 and 0 pick red, green and blue in turn.
                        for (int c = 0; c < 3; ++c) {
                            double v = (p >> (16 - 8 * c)) & 255;  // premultiplied
                            // Undoes the premultiplication: 64 stored at alpha 128 is 127.5. A
                            // fully transparent pixel has no colour to recover and gives 0.
                            px[c] = a > 0 ? v * 255 / a : 0;
                        }
                        px[3] = a;
                    };
                    auto pack_at = [&](int x, int y, double* px) {
                        // The sprite is a rectangle inside a shared page, so its own corner is
                        // added and rows advance by the page width, at 4 bytes a pixel.
                        const unsigned char* p =
                            page.Pixels + (static_cast<size_t>(it->Y + y) * page.Width + it->X + x) * 4;
                        for (int c = 0; c < 4; ++c) px[c] = p[c];
                    };
                    // Cairo wants a flush before its pixels are read directly. Both lambdas first
                    // run after this line.
                    cairo_surface_flush(img);
                    // The split is made even so that it falls on a whole pack row at half size: h
                    // = 50 gives 24, and pack rows 0 to 11 match art rows 0 to 23. With h at least
                    // 4 neither half is empty.
                    const int ph = it->Height, split = (h / 2) & ~1;
                    // Comparing the halves separately shows a picture that is upside down, which
                    // one mean over the whole would miss.
                    expectNear(mean(it->Width, 0, split / 2, pack_at), mean(w, 0, split, art_at), png.string() + " top");
                    expectNear(mean(it->Width, split / 2, ph, pack_at), mean(w, split, h, art_at),
                               png.string() + " bottom");
                }
                cairo_surface_destroy(img);
                ++checked;
            }
        }
    }
    // Empty art folders would run no checks at all, and this makes that a failure.
    EXPECT_GT(checked, 0) << "no art found";
}

}  // namespace pack_catalog
