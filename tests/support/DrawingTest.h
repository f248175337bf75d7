// Fixture for tests that draw: an offscreen target of a chosen size, a small
// design area, pictures made in the test, and comparison of drawn frames
// with expected pictures. Needs the `engine` library.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/EngineTest.h"

namespace zbtest {

// Pixels whose channels differ from the expected picture by more than the
// tolerance, as a fraction of all pixels.
inline double mismatch(const engine::Image& actual, const engine::Image& expected, int tolerance) {
    if (actual.getWidth() != expected.getWidth() || actual.getHeight() != expected.getHeight())
        return 1.0;
    long bad = 0;
    for (int y = 0; y < actual.getHeight(); ++y) {
        for (int x = 0; x < actual.getWidth(); ++x) {
            const engine::Color4B a = actual.getPixel(x, y), e = expected.getPixel(x, y);
            if (std::abs(a.r - e.r) > tolerance || std::abs(a.g - e.g) > tolerance ||
                std::abs(a.b - e.b) > tolerance)
                ++bad;
        }
    }
    return double(bad) / double(actual.getWidth() * actual.getHeight());
}

class DrawingTest : public EngineTest {
  protected:
    static constexpr int kTolerance = 48;         // per channel, for filtered edges
    static constexpr double kMaxMismatch = 0.02;  // of all pixels: filtered seams

    void SetUp() override {
        // No display needed: windows, if any, go to SDL's dummy driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        target_.reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    // A design area of designW x designH points drawn on width x height pixels.
    void useTarget(int width, int height, float designW, float designH) {
        director()->setDesignResolutionSize(designW, designH);
        target_ = engine::OffscreenTarget::create(width, height);
        ASSERT_TRUE(target_);
        director()->setRenderTarget(target_.get());
    }

    // A path in the temporary folder that no other test process uses (CTest
    // runs tests side by side).
    static std::string tempPath(const std::string& name) {
        return ::testing::TempDir() + "zbtest-" + std::to_string(getpid()) + "-" + name;
    }

    // Registers a picture under a file name, as if loaded from that file.
    static void addPicture(const std::string& name, const engine::Image& image) {
        engine::TextureCache::getInstance()->addTexture(name,
                                                        engine::Texture::createWithImage(image));
    }

    // Draws one frame of the running scene and reads it back.
    engine::Image drawn() {
        frame();
        return target_->readPixels();
    }

    // Expects the frame to match, saving both pictures next to the test
    // binary when it does not.
    void expectPicture(const engine::Image& actual, const engine::Image& expected,
                       const std::string& name) {
        const double bad = mismatch(actual, expected, kTolerance);
        EXPECT_LE(bad, kMaxMismatch) << name << ": see " << name << "-actual.png / -expected.png";
        if (bad > kMaxMismatch) {
            savePNG(actual, name + "-actual.png");
            savePNG(expected, name + "-expected.png");
        }
    }

    std::unique_ptr<engine::OffscreenTarget> target_;
};

}  // namespace zbtest
