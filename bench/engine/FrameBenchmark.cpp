// The cost of one engine frame on the headless target for a busy table
// (background, 13 stacked cards, two cards, 40 moving coins, six labels and
// a particle system), side by side with its floor: the same frames' draw
// lists, recorded from the engine, replayed with bare SDL calls on the same
// renderer and textures. Prints the ratio, the time to the first drawn frame
// and the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RendererImpl.h"
#include "TextureData.h"
#include "engine/engine.h"

using namespace engine;

namespace {
constexpr int kWidth = 1080, kHeight = 1920;  // target pixels: the design size
constexpr int kStackCards = 13;
constexpr int kCoins = 40;
constexpr int kRecordedFrames = 120;  // the floor cycles through two seconds of frames
constexpr double kGoal = 1.25;        // engine time / floor time
constexpr int kRepetitions = 5;
constexpr float kFrame = 1.0f / 60.0f;
const Color4B kText{87, 65, 57, 255};

std::unique_ptr<OffscreenTarget> target;
std::vector<std::vector<DrawRecord>> recorded;

void addPicture(const std::string& name, const Image& image) {
    TextureCache::getInstance()->addTexture(name, Texture::createWithImage(image));
}

void makePictures() {
    Image background(kWidth, kHeight, Color4B(40, 110, 75, 255));
    for (int y = 0; y < kHeight; y += 60)
        background.fillRect(0, y, kWidth, 30, Color4B(45, 120, 80, 255));
    addPicture("background.jpg", background);
    Image back(500, 700, Color4B(30, 40, 140, 255));
    back.fillRect(20, 20, 460, 660, Color4B(60, 80, 200, 255));
    addPicture("card_back.png", back);
    Image face(500, 700, Color4B(250, 250, 245, 255));
    face.fillRect(150, 250, 200, 200, Color4B(200, 30, 40, 255));
    addPicture("card_face.png", face);
    Image coin(120, 120);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (std::hypot(x - 59.5, y - 59.5) < 58)
                coin.setPixel(x, y, Color4B(230, 180, 40, 255));
        }
    }
    addPicture("coin.png", coin);
    addPicture("particle.png", Image(32, 32, Color4B(255, 255, 255, 160)));
}

std::string writeParticles() {
    const std::string path = "/tmp/bench-engine-frame-" + std::to_string(getpid()) + ".plist";
    FILE* file = std::fopen(path.c_str(), "w");
    std::fputs(R"(<plist version="1.0"><dict>
  <key>texture</key><string>particle.png</string>
  <key>maxParticles</key><integer>100</integer>
  <key>lifetime</key><real>1</real><key>lifetimeVariance</key><real>0.3</real>
  <key>angleVariance</key><real>180</real><key>speed</key><real>200</real>
  <key>startSize</key><real>40</real><key>endSize</key><real>10</real>
  <key>startColor</key><array><real>1</real><real>0.9</real><real>0.3</real><real>1</real></array>
  <key>endColor</key><array><real>1</real><real>0.3</real><real>0.1</real><real>0</real></array>
  <key>additive</key><true/>
</dict></plist>)",
               file);
    std::fclose(file);
    return path;
}

Sprite* place(Node* parent, const std::string& file, Vec2 at, float scale) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

// The play table in the middle of a bet: the layout of the game's table.
void buildTable(Scene* scene, const std::string& particles) {
    place(scene, "background.jpg", Vec2(540, 960), 1);
    for (int i = 0; i < kStackCards; ++i)
        place(scene, "card_back.png", Vec2(1080.0f - 3 * i, 940.0f + 4 * i), 0.4f);
    place(scene, "card_back.png", Vec2(540, 300), 0.4f);
    Sprite* faceUp = place(scene, "card_face.png", Vec2(540, 1620), 0.4f);
    faceUp->setRotation3D(Vec3(0, 180, 0));
    faceUp->setFlippedX(true);
    const Vec2 piles[2] = {{80, 100}, {80, 1820}}, bets[2] = {{400, 760}, {400, 1160}};
    for (int i = 0; i < kCoins; ++i) {
        const int side = i % 2;
        Sprite* coin = place(scene, "coin.png", piles[side], 0.5f);
        coin->runAction(Sequence::create(
            {Delay::create(0.05f * i),
             RepeatForever::create(Sequence::create(
                 {MoveTo::create(0.4f, bets[side]), MoveTo::create(0.4f, piles[side])}))}));
    }
    const struct {
        const char* text;
        Vec2 at;
    } labels[] = {{"50", {160, 100}}, {"50", {160, 1820}}, {"7", {480, 760}},
                  {"5", {480, 1160}}, {"12", {480, 960}},  {"Player", {540, 50}}};
    for (const auto& l : labels) {
        Label* label = Label::create(l.text, "", 64);
        label->setTextColor(kText);
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(l.at);
        scene->addChild(label);
    }
    ParticleSystem* system = ParticleSystem::create(particles);
    system->setPosition(Vec2(540, 960));
    scene->addChild(system, 999);
}

bool straight(const DrawRecord& r) {
    const Vec2* p = r.corners;
    return std::fabs(p[0].y - p[1].y) < 1e-3f && std::fabs(p[1].x - p[2].x) < 1e-3f &&
           std::fabs(p[2].y - p[3].y) < 1e-3f && std::fabs(p[3].x - p[0].x) < 1e-3f;
}

// What a hand-written SDL program would call to draw the same frame.
void replay(SDL_Renderer* sdl, const std::vector<DrawRecord>& frame) {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const DrawRecord& r : frame) {
        const SDL_Rect clip{int(r.clip.origin.x), int(r.clip.origin.y), int(r.clip.size.width),
                            int(r.clip.size.height)};
        SDL_RenderSetClipRect(sdl, &clip);
        SDL_Texture* texture = r.texture ? r.texture->getData()->device : nullptr;
        const SDL_BlendMode blend =
            r.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        const SDL_Color color{r.color.r, r.color.g, r.color.b, r.color.a};
        if (texture) {
            const bool opaque =
                r.texture->getData()->opaque && color.a == 255 && r.blend == BlendMode::Alpha;
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : blend);
        }
        if (straight(r)) {
            const Vec2* p = r.corners;
            const SDL_FRect dst{std::fmin(p[0].x, p[1].x), std::fmin(p[0].y, p[3].y),
                                std::fabs(p[1].x - p[0].x), std::fabs(p[3].y - p[0].y)};
            if (!texture) {
                SDL_SetRenderDrawBlendMode(sdl, blend);
                SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(sdl, &dst);
                continue;
            }
            const SDL_Rect src{int(r.source.origin.x), int(r.source.origin.y),
                               int(r.source.size.width), int(r.source.size.height)};
            const bool mirrored = (p[1].x < p[0].x) != r.flippedX;
            if (mirrored) {
                SDL_RenderCopyExF(sdl, texture, &src, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
            } else {
                SDL_RenderCopyF(sdl, texture, &src, &dst);
            }
            continue;
        }
        const float w = r.texture ? float(r.texture->getPixelsWide()) : 1;
        const float h = r.texture ? float(r.texture->getPixelsHigh()) : 1;
        float u0 = r.source.getMinX() / w, u1 = r.source.getMaxX() / w;
        if (r.flippedX) std::swap(u0, u1);
        const float v0 = r.source.getMaxY() / h, v1 = r.source.getMinY() / h;
        const SDL_Vertex v[4] = {{{r.corners[0].x, r.corners[0].y}, color, {u0, v0}},
                                 {{r.corners[1].x, r.corners[1].y}, color, {u1, v0}},
                                 {{r.corners[2].x, r.corners[2].y}, color, {u1, v1}},
                                 {{r.corners[3].x, r.corners[3].y}, color, {u0, v1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(sdl, texture, v, 4, indices, 6);
    }
    SDL_RenderFlush(sdl);
    SDL_RenderPresent(sdl);
}

void engineFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    for (auto _ : state) director->mainLoop(kFrame);
}

void floorFrame(benchmark::State& state) {
    SDL_Renderer* sdl = target->getRenderer().impl().sdl;
    size_t i = 0;
    for (auto _ : state) replay(sdl, recorded[i++ % recorded.size()]);
}

// Remembers each benchmark's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};
}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(kWidth, kHeight);
    target = OffscreenTarget::create(kWidth, kHeight);
    if (!target) return 1;
    director->setRenderTarget(target.get());
    makePictures();
    const std::string particles = writeParticles();
    Scene* scene = Scene::create();
    buildTable(scene, particles);
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    const double firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::remove(particles.c_str());

    for (int i = 0; i < 60; ++i) director->mainLoop(kFrame);  // particles reach their number
    recorded.resize(kRecordedFrames);
    for (auto& frame : recorded) {
        target->getRenderer().setCapture(&frame);
        director->mainLoop(kFrame);
    }
    target->getRenderer().setCapture(nullptr);

    benchmark::Initialize(&argc, argv);
    // Medians of several runs: other work on the machine shifts single runs.
    for (auto* b : {benchmark::RegisterBenchmark("engine_frame", engineFrame),
                    benchmark::RegisterBenchmark("engine_frame_floor", floorFrame)})
        b->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (reporter.seconds.count("engine_frame") && reporter.seconds.count("engine_frame_floor")) {
        std::printf("engine_frame: %.2fx the floor (goal <= %.2fx)\n",
                    reporter.seconds["engine_frame"] / reporter.seconds["engine_frame_floor"],
                    kGoal);
    }
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("time to first frame: %.1f ms\n", firstFrameMs);
    std::printf("peak memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    std::printf("quads per frame: %zu\n", recorded.back().size());

    director->reset();
    target.reset();
    return 0;
}
