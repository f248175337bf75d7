// engine-demo [--headless] [--screenshot FILE] [--seconds S] [--size WxH]
// Shows the engine demo scene in a window (or headless); with --seconds it
// quits after that much game time, taking the screenshot first if asked.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "DemoPictures.h"
#include "DemoScene.h"
#include "engine/FontconfigSource.h"
#include "engine/PngFile.h"
#include "engine/WindowLoop.h"

namespace {
// A negative seconds value means no time limit. The default 540 x 960 is exactly half the 1080 x
// 1920 design area, so the picture keeps its proportions.
struct Options {
    bool headless = false;
    std::string screenshot;
    double seconds = -1;
    int width = 540, height = 960;
};

bool parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails its condition and falls through to the
        // final else, so it is rejected like an unknown argument.
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            o->headless = true;
        } else if (arg == "--screenshot" && hasValue) {
            o->screenshot = argv[++i];
        } else if (arg == "--seconds" && hasValue) {
            o->seconds = std::atof(argv[++i]);
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &o->width, &o->height) != 2) return false;
        } else {
            return false;
        }
    }
    return o->width > 0 && o->height > 0;
}

class DemoApp : public engine::Application {
  public:
    DemoApp(const Options& options, std::string particleFile)
        : options_(options), particleFile_(std::move(particleFile)) {}

    bool applicationDidFinishLaunching() override {
        // A headless run has set its offscreen target beforehand, so a window is opened only when
        // there is none; failing to open it stops the launch.
        if (!getTarget()) {
            auto window =
                engine::WindowTarget::create("Engine demo", options_.width, options_.height);
            if (!window) return false;
            setTarget(std::move(window));
        }
        engine::Director* director = engine::Director::getInstance();
        director->setAnimationInterval(1.0 / 60.0);
        director->setDesignResolutionSize(1080, 1920);
        // The scene's sprites are looked up by these names, so the pictures must be registered
        // before createScene().
        demo::makePictures();
        director->runWithScene(demo::DemoLayer::createScene(particleFile_));
        return true;
    }

  private:
    Options options_;
    std::string particleFile_;
};
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: engine-demo [--headless] [--screenshot FILE] [--seconds S] "
                     "[--size WxH]\n");
        return 2;
    }
    if (options.headless && options.seconds < 0) options.seconds = 2;
    engine::FontSource::install(std::make_unique<engine::FontconfigSource>());
    char folder[] = "/tmp/engine-demo-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string particles = demo::writeParticleFile(folder);

    int status;
    bool shotFailed = false;
    {
        DemoApp app(options, particles);
        if (options.headless)
            app.setTarget(engine::OffscreenTarget::create(options.width, options.height));
        app.setFrameCallback([&](double time) {
            if (options.seconds < 0 || time + 1e-9 < options.seconds) return true;
            if (!options.screenshot.empty() && app.getTarget())
                shotFailed = !engine::saveScreenshot(*app.getTarget(), options.screenshot);
            return false;
        });
        engine::WindowLoop loop(app);
        loop.setKeyCallback([&](const engine::KeyPress& key) {
            if (key.name == "Escape") app.quit();
        });
        status = options.headless ? app.runHeadless() : loop.run();
        engine::Director::getInstance()->reset();
    }
    std::remove(particles.c_str());
    rmdir(folder);
    return status != 0 ? status : shotFailed ? 1 : 0;
}
