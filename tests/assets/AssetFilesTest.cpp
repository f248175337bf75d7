// The build's asset folder holds every file the game names, at the pixel
// size or length assets/README.md states, and its particle effects run in
// the engine as the game starts them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ParticleSystem.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBSound.h"
#include "scenes/ZBSoundButton.h"
#include "support/EngineTest.h"

namespace {

const std::string kAssetDir = ZANBECK_ASSET_DIR;

// A file that cannot be opened gives an empty text rather than an error. The callers notice it
// later: parsePlist() then reports "no <plist>", and the README readers find no rows.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// File name -> (width, height) from the README's table rows: every
// backticked picture name in the first cell, the size in the second.
std::map<std::string, std::pair<int, int>> readmeSizes() {
    std::map<std::string, std::pair<int, int>> sizes;
    std::istringstream in(readFile(ZANBECK_ASSET_README));
    // Matches a row such as "| `coin.png` | 64 × 64 |". The second cell must hold the two numbers
    // and nothing else but spaces, so the table's heading and separator rows are passed over.
    const std::regex row(R"(^\|([^|]*)\|\s*(\d+) × (\d+)\s*\|)");
    const std::regex name("`([^`]+\\.(png|jpg))`");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        // Copied into a string of its own because the regex iterator below keeps pointing into it;
        // a temporary would be gone after the loop's first statement.
        std::string cell = m[1];
        std::pair<int, int> size{std::stoi(m[2]), std::stoi(m[3])};
        for (std::sregex_iterator it(cell.begin(), cell.end(), name), end; it != end; ++it) {
            // All names in one cell get the same size. The key includes the folder, as in
            // bluetooth/bluetooth_link_t.png, and a name found in two rows keeps the later size.
            sizes[(*it)[1]] = size;
        }
    }
    return sizes;
}

// The README is the list of the pictures and their sizes that the layouts
// rely on: every picture of the game's table and of its buttons is in it,
// and every picture in it is in the asset folder at that size.
TEST(AssetFiles, EveryPictureExistsAtTheSizeTheReadmeStates) {
    auto sizes = readmeSizes();
    std::vector<std::string> named(std::begin(ZBResource::IMAGES), std::end(ZBResource::IMAGES));
    named.insert(named.end(), {ZBSoundButton::kOnPicture, ZBSoundButton::kOffPicture});
    for (const std::string& file : named) {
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
        // With 32 bits for each pixel, one integer comparison covers colour and alpha together,
        // whatever pixel format the file was stored in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr);
        auto at = [s](int x, int y) {
            // The pitch is the row length in bytes and may include padding, so the step from row
            // to row is pitch / 4 pixels and not the width.
            return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        };
        // Whole-number thirds: a side of 32 gives a border of 10, so the middle runs from 10 to 21
        // and takes the two pixels left over.
        const int bx = s->w / 3, by = s->h / 3;
        // Differences are counted and checked once at the end, so a bad picture gives one failure
        // instead of one for each pixel.
        int mismatches = 0;
        // Each middle row must equal the first middle row across the full width. This covers the
        // left and right edge bands and the centre.
        for (int y = by; y < s->h - by; ++y) {
            for (int x = 0; x < s->w; ++x) mismatches += at(x, y) != at(x, by);
        }
        // The same check turned sideways: each middle column must equal the first one, which
        // covers the top and bottom bands. Both loops together make the centre one colour, since
        // each of its pixels equals the one at (bx, by).
        for (int x = bx; x < s->w - bx; ++x) {
            for (int y = 0; y < s->h; ++y) mismatches += at(x, y) != at(bx, y);
        }
        EXPECT_EQ(mismatches, 0);
        SDL_FreeSurface(s);
    }
}

// The keys engine/PARTICLES.md documents: the first cell of each row of
// its key table, every backticked name in it.
std::set<std::string> documentedParticleKeys() {
    std::set<std::string> keys;
    std::istringstream in(readFile(ZANBECK_PARTICLES_DOC));
    const std::regex row(
        R"(^\|([^|]*)\|\s*(string|real|integer|array of 4 reals|`<true/>`/`<false/>`)\s*\|)");
    const std::regex name("`([A-Za-z]+)`");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        const std::string cell = m[1];
        for (std::sregex_iterator it(cell.begin(), cell.end(), name), end; it != end; ++it)
            keys.insert((*it)[1]);
    }
    return keys;
}

// Every <key> of a property list text.
std::vector<std::string> plistKeys(const std::string& text) {
    std::vector<std::string> keys;
    const std::regex key("<key>([^<]*)</key>");
    for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
        keys.push_back((*it)[1]);
    return keys;
}

class ParticleFiles : public zbtest::EngineTest {};

// Both effects the game starts load in the engine (which refuses a wrong
// type, a missing texture or too many particles), say only what the
// engine's key table documents (a misspelt key would quietly fall back to
// its default), and, started as the game starts them, sparkle and then
// remove themselves.
TEST_F(ParticleFiles, EachEffectLoadsSparklesAndEndsByItself) {
    const std::set<std::string> documented = documentedParticleKeys();
    ASSERT_TRUE(documented.count("texture") && documented.count("maxParticles"));
    constexpr double kMostSeconds = 30;  // of an effect from its start to its end
    for (const char* file : {"particleSpread.plist", "particle_1.plist"}) {
        SCOPED_TRACE(file);
        const std::vector<std::string> keys = plistKeys(readFile(kAssetDir + "/" + file));
        EXPECT_FALSE(keys.empty());
        for (const std::string& key : keys) EXPECT_TRUE(documented.count(key)) << key;
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size())
            << "a key given twice";

        engine::Scene* scene = startScene();
        engine::ParticleSystem* effect = engine::ParticleSystem::create(file);
        ASSERT_NE(effect, nullptr);
        EXPECT_GT(effect->getDuration(), 0) << "an effect that never stops";
        effect->retain();  // kept past its removal, to be asked about it
        effect->setAutoRemoveOnFinish(true);
        scene->addChild(effect);
        int most = 0;
        for (double t = 0; t < kMostSeconds && effect->getParent(); t += zbtest::kFrame) {
            frame();
            if (effect->getParent()) most = std::max(most, effect->getParticleCount());
        }
        EXPECT_GT(most, 0) << "no particle was ever shown";
        EXPECT_EQ(effect->getParent(), nullptr) << "still running after " << kMostSeconds << " s";
        effect->release();
    }
}

// Every sound the README lists is a mono 16-bit WAV of the length it
// states, and not silent; every sound the game asks for is among them.
TEST(AssetFiles, EverySoundIsAShortMonoWavOfTheReadmeLength) {
    std::map<std::string, double> lengths;
    const std::string readme = readFile(ZANBECK_ASSET_README);
    const std::regex row(R"(`(sounds/[a-z]+\.wav)` \| ([0-9.]+) s \|)");
    for (std::sregex_iterator it(readme.begin(), readme.end(), row), end; it != end; ++it)
        lengths[(*it)[1]] = std::stod((*it)[2]);
    for (int i = 0; i < ZBSound::kEffectCount; ++i) {
        const char* file = ZBSound::getFile(static_cast<ZBSoundEffect>(i));
        EXPECT_TRUE(lengths.count(file)) << file << " is not listed in the README";
    }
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
