// Loads arbitrary texts as particle description files, runs the systems
// that load for a second of frames and draws one, and checks that a system
// never holds more particles than it asked for, nor more than the limit.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzFailure.h"
#include "engine/Director.h"
#include "engine/FileWriter.h"
#include "engine/Image.h"
#include "engine/OffscreenTarget.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;  // seconds
constexpr int kFrames = 60;
constexpr int kTargetSide = 48;  // pixels of the frame drawn

using zbfuzz::fail;

std::string temporaryFolder;  // removed when the fuzzer exits
std::string descriptionFile;
std::unique_ptr<engine::OffscreenTarget> target;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The engine's one line per file it refuses would flood the log; the
    // fuzzer's and the sanitizers' reports do not go through this stream.
    stderr = std::fopen("/dev/null", "w");
    char folder[] = "/tmp/fuzz-particles-XXXXXX";
    if (!::mkdtemp(folder)) fail("no temporary folder");
    temporaryFolder = folder;
    std::atexit([] { std::filesystem::remove_all(temporaryFolder); });
    descriptionFile = temporaryFolder + "/effect.plist";
    // The picture a description may name, and another it may not find.
    engine::TextureCache::getInstance()->addTexture(
        "spark.png", engine::Texture::createWithImage(engine::Image(4, 4, {255, 255, 255, 255})));
    target = engine::OffscreenTarget::create(kTargetSide, kTargetSide);
    if (!target) fail("no drawing target");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!engine::FileWriter::writeAll(descriptionFile,
                                      std::string(reinterpret_cast<const char*>(data), size)))
        fail("cannot write the description");
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(kTargetSide, kTargetSide);
    director->runWithScene(engine::Scene::create());
    director->mainLoop(kFrame);
    engine::ParticleSystem* system = engine::ParticleSystem::create(descriptionFile);
    if (system) {
        if (system->getMaxParticles() < 1 ||
            system->getMaxParticles() > engine::ParticleSystem::MAX_PARTICLES_LIMIT)
            fail("a particle count out of range was taken");
        system->setPosition(engine::Vec2(kTargetSide / 2.0f, kTargetSide / 2.0f));
        system->setAutoRemoveOnFinish(true);
        system->retain();
        director->getRunningScene()->addChild(system);
        for (int i = 0; i < kFrames; ++i) {
            // Only the last frame is drawn: drawing is the slow part.
            director->setRenderTarget(i + 1 == kFrames ? target.get() : nullptr);
            director->mainLoop(kFrame);
            if (system->getParticleCount() > system->getMaxParticles())
                fail("more particles than the description allows");
        }
        system->release();
    }
    director->setRenderTarget(nullptr);
    director->reset();
    return 0;
}
