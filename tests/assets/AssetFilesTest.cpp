// The build's asset folder holds every file the scenes load, at the pixel
// size assets/README.md states, and the particle descriptions are
// well-formed plists that name existing textures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const std::string kAssetDir = ZANBECK_ASSET_DIR;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every picture file the game loads by name.
std::vector<std::string> requiredPictures() {
    std::vector<std::string> files = {"background.jpg",
                                      "button_long.png",
                                      "button_middle.png",
                                      "button_short.png",
                                      "card_back.png",
                                      "card_simple_jk_b.png",
                                      "card_simple_jk_r.png",
                                      "triangle.png",
                                      "coin.png",
                                      "frame1.png",
                                      "frame2.png",
                                      "frame3.png",
                                      "help_btn.png",
                                      "button_circle.png",
                                      "statistics_btn.png",
                                      "button_y.png",
                                      "sliderTrack.png",
                                      "sliderThumb.png",
                                      "sliderProgress.png",
                                      "particle_1.png",
                                      "zanbeck.png",
                                      "bluetooth/bluetooth_link_back.png",
                                      "bluetooth/bluetooth_link_name.png",
                                      "bluetooth/bluetooth_link_t.png",
                                      "bluetooth/bluetooth_link_host_guest_btn.png",
                                      "bluetooth/ap_help_end_btn.png",
                                      "bluetooth/bluetooth_link_server_back02.png",
                                      "bluetooth/bluetooth_link_server_name.png",
                                      "bluetooth/bluetooth_link_outbtn.png",
                                      "bluetooth/bluetooth_link_name02.png",
                                      "bluetooth/bluetooth_link_popup.png",
                                      "bluetooth/bluetooth_link_popup_btn.png"};
    for (const char* suit : {"c", "d", "h", "s"}) {
        for (const char* rank :
             {"2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k", "a"}) {
            files.push_back(std::string("card_simple_") + suit + "_" + rank + ".png");
        }
    }
    return files;
}

// File name -> (width, height) from the README's table rows: every
// backticked picture name in the first cell, the size in the second.
std::map<std::string, std::pair<int, int>> readmeSizes() {
    std::map<std::string, std::pair<int, int>> sizes;
    std::istringstream in(readFile(ZANBECK_ASSET_README));
    const std::regex row(R"(^\|([^|]*)\|\s*(\d+) × (\d+)\s*\|)");
    const std::regex name("`([^`]+\\.(png|jpg))`");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        std::string cell = m[1];
        std::pair<int, int> size{std::stoi(m[2]), std::stoi(m[3])};
        for (std::sregex_iterator it(cell.begin(), cell.end(), name), end; it != end; ++it) {
            sizes[(*it)[1]] = size;
        }
    }
    return sizes;
}

TEST(AssetFiles, EveryPictureExistsAtTheSizeTheReadmeStates) {
    auto sizes = readmeSizes();
    for (const std::string& file : requiredPictures()) {
        EXPECT_TRUE(sizes.count(file)) << file << " is not listed in the README";
    }
    for (const auto& [file, size] : sizes) {
        SDL_Surface* s = IMG_Load((kAssetDir + "/" + file).c_str());
        ASSERT_NE(s, nullptr) << file << ": " << IMG_GetError();
        EXPECT_EQ(std::make_pair(s->w, s->h), size) << file;
        SDL_FreeSurface(s);
    }
    IMG_Quit();
}

// Nine-slice pictures keep every detail in the outer third of each side:
// the centre is one flat colour and each edge band is the same along its
// length, so stretching leaves corners and borders intact.
TEST(AssetFiles, NineSlicePicturesAreFlatInsideTheirBorders) {
    for (const char* file :
         {"frame1.png", "frame2.png", "frame3.png", "bluetooth/bluetooth_link_t.png"}) {
        SCOPED_TRACE(file);
        SDL_Surface* raw = IMG_Load((kAssetDir + "/" + file).c_str());
        ASSERT_NE(raw, nullptr);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr);
        auto at = [s](int x, int y) {
            return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        };
        const int bx = s->w / 3, by = s->h / 3;
        int mismatches = 0;
        for (int y = by; y < s->h - by; ++y) {
            for (int x = 0; x < s->w; ++x) mismatches += at(x, y) != at(x, by);
        }
        for (int x = bx; x < s->w - bx; ++x) {
            for (int y = 0; y < s->h; ++y) mismatches += at(x, y) != at(bx, y);
        }
        EXPECT_EQ(mismatches, 0);
        SDL_FreeSurface(s);
    }
}

// A small reader for the plist subset of particle files: one dict of
// keys, each followed by a string, real, integer, bool or array of reals.
struct Plist {
    std::map<std::string, std::string> types;  // key -> value element
    std::map<std::string, std::string> values;
    std::map<std::string, int> arraySizes;
    std::string error;
};

Plist parsePlist(const std::string& text) {
    Plist p;
    // (closing?, name, self-closing?, text after the tag); attributes and
    // the XML prologue are skipped.
    const std::regex tag(R"(<(/?)([A-Za-z]+)[^>/]*(/?)>([^<]*))");
    std::vector<std::tuple<bool, std::string, bool, std::string>> t;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
         it != std::sregex_iterator(); ++it) {
        t.emplace_back((*it)[1] == "/", (*it)[2], (*it)[3] == "/", (*it)[4]);
    }
    size_t i = 0;
    auto open = [&](const std::string& name) {
        return i < t.size() && !std::get<0>(t[i]) && std::get<1>(t[i]) == name;
    };
    auto close = [&](const std::string& name) {
        return i < t.size() && std::get<0>(t[i]) && std::get<1>(t[i]) == name;
    };
    if (!open("plist")) return p.error = "no <plist>", p;
    ++i;
    if (!open("dict")) return p.error = "no <dict>", p;
    ++i;
    while (i < t.size() && !close("dict")) {
        if (!open("key")) return p.error = "expected <key>", p;
        std::string key = std::get<3>(t[i]);
        i += 2;  // <key>, </key>
        if (i >= t.size() || std::get<0>(t[i])) return p.error = "no value for " + key, p;
        std::string type = std::get<1>(t[i]);
        if (p.types.count(key)) return p.error = "duplicate " + key, p;
        p.types[key] = type;
        if (std::get<2>(t[i])) {  // <true/>, <false/>
            ++i;
        } else if (type == "array") {
            ++i;
            int n = 0;
            for (; open("real"); i += 2) ++n;
            if (!close("array")) return p.error = "bad array " + key, p;
            p.arraySizes[key] = n;
            ++i;
        } else {
            p.values[key] = std::get<3>(t[i]);
            ++i;
            if (!close(type)) return p.error = "unclosed " + key, p;
            ++i;
        }
    }
    if (!close("dict")) p.error = "unclosed <dict>";
    return p;
}

TEST(AssetFiles, ParticleFilesUseTheEngineKeysAndNameExistingTextures) {
    const std::map<std::string, std::string> kKeyTypes = {{"texture", "string"},
                                                          {"duration", "real"},
                                                          {"maxParticles", "integer"},
                                                          {"emissionRate", "real"},
                                                          {"lifetime", "real"},
                                                          {"lifetimeVariance", "real"},
                                                          {"angle", "real"},
                                                          {"angleVariance", "real"},
                                                          {"speed", "real"},
                                                          {"speedVariance", "real"},
                                                          {"gravityX", "real"},
                                                          {"gravityY", "real"},
                                                          {"positionVarianceX", "real"},
                                                          {"positionVarianceY", "real"},
                                                          {"startSize", "real"},
                                                          {"startSizeVariance", "real"},
                                                          {"endSize", "real"},
                                                          {"endSizeVariance", "real"},
                                                          {"startSpin", "real"},
                                                          {"startSpinVariance", "real"},
                                                          {"endSpin", "real"},
                                                          {"endSpinVariance", "real"},
                                                          {"startColor", "array"},
                                                          {"startColorVariance", "array"},
                                                          {"endColor", "array"},
                                                          {"endColorVariance", "array"},
                                                          {"additive", "bool"}};
    // Both effects are started, run once and remove themselves.
    for (const char* file : {"particleSpread.plist", "particle_1.plist"}) {
        SCOPED_TRACE(file);
        Plist p = parsePlist(readFile(kAssetDir + "/" + file));
        ASSERT_EQ(p.error, "");
        for (const auto& [key, type] : p.types) {
            ASSERT_TRUE(kKeyTypes.count(key)) << "unknown key " << key;
            std::string want = kKeyTypes.at(key);
            EXPECT_TRUE(type == want || (want == "bool" && (type == "true" || type == "false")))
                << key << " is <" << type << ">";
        }
        for (const auto& [key, n] : p.arraySizes) EXPECT_EQ(n, 4) << key;
        ASSERT_TRUE(p.types.count("texture") && p.types.count("maxParticles"));
        EXPECT_TRUE(std::filesystem::exists(kAssetDir + "/" + p.values["texture"]));
        EXPECT_GT(std::stoi(p.values["maxParticles"]), 0);
        ASSERT_TRUE(p.types.count("duration"));
        EXPECT_GT(std::stod(p.values["duration"]), 0);
    }
}

// Every sound the README lists is a mono 16-bit WAV of the length it
// states, and not silent; the game asks for these six by name.
TEST(AssetFiles, EverySoundIsAShortMonoWavOfTheReadmeLength) {
    std::map<std::string, double> lengths;
    const std::string readme = readFile(ZANBECK_ASSET_README);
    const std::regex row(R"(`(sounds/[a-z]+\.wav)` \| ([0-9.]+) s \|)");
    for (std::sregex_iterator it(readme.begin(), readme.end(), row), end; it != end; ++it)
        lengths[(*it)[1]] = std::stod((*it)[2]);
    std::set<std::string> listed;
    for (const auto& entry : lengths) listed.insert(entry.first);
    EXPECT_EQ(listed,
              (std::set<std::string>{"sounds/coin.wav", "sounds/deal.wav", "sounds/flip.wav",
                                     "sounds/lose.wav", "sounds/turn.wav", "sounds/win.wav"}));
    for (const auto& [file, seconds] : lengths) {
        SCOPED_TRACE(file);
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV((kAssetDir + "/" + file).c_str(), &spec, &samples, &bytes), nullptr)
            << SDL_GetError();
        EXPECT_EQ(spec.freq, 44100);
        EXPECT_EQ(spec.channels, 1);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_NEAR(bytes / 2.0 / spec.freq, seconds, 0.001);
        int loudest = 0;
        for (Uint32 i = 0; i + 1 < bytes; i += 2) {
            const int v = int16_t(samples[i] | samples[i + 1] << 8);
            loudest = std::max(loudest, std::abs(v));
        }
        EXPECT_GT(loudest, 32767 / 4);
        EXPECT_LT(loudest, 32767);  // no clipping
        SDL_FreeWAV(samples);
    }
}

}  // namespace
