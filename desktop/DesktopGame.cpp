#include "DesktopGame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "AutoPlayer.h"
#include "BrokenTextLog.h"
#include "DesktopActivity.h"
#include "DesktopBluetoothActivity.h"
#include "DesktopKeyring.h"
#include "DesktopKeys.h"
#include "DesktopLevel.h"
#include "DesktopOpponents.h"
#include "DesktopSound.h"
#include "DesktopSoundSetting.h"
#include "DesktopStatistics.h"
#include "DesktopWindow.h"
#include "GameRecorder.h"
#include "GameReplay.h"
#include "GameStart.h"
#include "HeadlessPacer.h"
#include "KeyHints.h"
#include "PairingWindow.h"
#include "ReplaySession.h"
#include "ScreenControls.h"
#include "WindowSlot.h"
#include "app/ZBAppDelegate.h"
#include "engine/Action.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/OffscreenTarget.h"
#include "engine/PngFile.h"
#include "engine/WindowLoop.h"
#include "engine/WindowTarget.h"
#include "scenes/ZBConstant.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBStatusLine.h"
#include "scenes/ZBTopLayer.h"

namespace {
class VideoHold {
  public:
    explicit VideoHold(bool wanted) : held_(wanted && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~VideoHold() {
        if (held_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoHold(const VideoHold&) = delete;
    VideoHold& operator=(const VideoHold&) = delete;

  private:
    bool held_;
};

// A game without its pictures is no game: one line saying where they were
// looked for, rather than a screen of text and a line for every picture.
bool picturesFound() {
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* name : ZBResource::IMAGES) {
        if (files->isFileExist(name)) continue;
        std::string folders;
        for (const std::string& folder : files->getSearchPaths())
            folders += (folders.empty() ? "" : ", ") + folder;
        std::fprintf(stderr, "zanbeck: the game's pictures are missing (no %s in %s)\n", name,
                     folders.c_str());
        return false;
    }
    return true;
}
}  // namespace

int DesktopGame::run(const LaunchOptions& options) {
    auto* registry = dynamic_cast<engine::JavaMethodRegistry*>(&engine::JavaBridge::getInstance());
    if (!registry) {
        std::fprintf(stderr, "zanbeck: the Java side's stand-in cannot be registered\n");
        return 1;
    }
    // Without a screen a window would run unseen and never end.
    // The video subsystem opened once for the whole run: the display checks
    // and the window each take it up and let it go, and without this hold
    // each would connect to the display anew.
    VideoHold video(!options.headless);
    if (!options.headless && !engine::WindowTarget::isDisplayAvailable()) {
        std::fprintf(stderr,
                     "zanbeck: no display found; --headless runs without one (with --autoplay, "
                     "--screenshot-at or --quit-after)\n");
        return 1;
    }
    if (!picturesFound()) return 1;
    // A replay speaks the language it was played in.
    GameRecord replayRecord;
    if (!options.replay.empty()) {
        std::string error;
        if (!GameRecord::load(options.replay, &replayRecord, &error)) {
            std::fprintf(stderr, "zanbeck: cannot replay %s: %s\n", options.replay.c_str(),
                         error.c_str());
            return 1;
        }
        if (replayRecord.cut)
            std::fprintf(stderr, "zanbeck: %s ends in a damaged line: replayed up to it\n",
                         options.replay.c_str());
    }
    engine::Device::setLanguageOverride(!options.language.empty() || options.replay.empty()
                                            ? options.language
                                            : replayRecord.header.language);
    // What the desktop lends the game: filled in below, before the Java
    // side's start shows the title with it.
    ZBServices services;
    DesktopActivity activity(*registry, {}, [&services] { ZBTopLayer::commandStart(services); });
    // The device key and the paired devices; a run that keeps nothing
    // holds them in memory.
    DesktopKeyring keyring(options.headless || options.autoplay);
    radio::DesktopBluetoothActivity bluetooth(*registry, radio::RadioSettings::fromEnvironment());
    bluetooth.getRadio().setKeyring(&keyring);
    // A new pairing is confirmed by the player; the built-in player
    // confirms by itself.
    std::optional<PairingWindow> pairing;
    if (!options.autoplay) {
        pairing.emplace(bluetooth.getRadio());
        bluetooth.getRadio().setPairingAgent(&*pairing);
    }

    std::optional<DesktopWindow> window;
    std::optional<WindowSlot> slot;
    if (!options.headless) {
        slot.emplace();
        window.emplace(options, WindowSettings::load(), slot->index());
    }
    std::unique_ptr<ZBAppDelegate> app = zanbeck::appInit();
    if (options.seed) app->setRandomSeed(*options.seed);
    const bool sized = options.windowWidth > 0 && options.windowHeight > 0;
    if (options.headless) {
        // A run that takes no picture never draws: the smallest surface does.
        const bool drawing = !options.screenshots.empty();
        auto target = engine::OffscreenTarget::create(!drawing ? 1
                                                      : sized  ? options.windowWidth
                                                               : kHeadlessWidth,
                                                      !drawing ? 1
                                                      : sized  ? options.windowHeight
                                                               : kHeadlessHeight);
        if (!target) return 1;
        app->setTarget(std::move(target));
    } else {
        auto target = window->open();
        if (!target) return 1;
        app->setTarget(std::move(target));
    }
    app->getTarget()->setBorderColor(ZBConstant::kTableColor);

    std::vector<LaunchOptions::Screenshot> pending = options.screenshots;
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    // Headless, only the frames that become pictures are drawn.
    engine::Director* director = engine::Director::getInstance();
    const auto drawNextFrameIfKept = [&](double time) {
        if (!options.headless) return;
        const bool kept = !pending.empty() &&
                          pending.front().seconds <= time + engine::Application::HEADLESS_STEP +
                                                         engine::Action::TIME_EPSILON;
        director->setRenderTarget(kept ? app->getTarget() : nullptr);
    };
    drawNextFrameIfKept(0);

    // The built-in player's own generator: from --seed too, so that a seeded
    // run replays the same game.
    std::unique_ptr<AutoPlayer> player;
    if (options.autoplay) {
        const AutoPlayer::Game game = options.bluetooth == "host" ? AutoPlayer::Game::BluetoothHost
                                      : options.bluetooth == "guest"
                                          ? AutoPlayer::Game::BluetoothGuest
                                          : AutoPlayer::Game::Single;
        player = std::make_unique<AutoPlayer>(
            options.seed ? static_cast<unsigned>(*options.seed) : std::random_device()(), game,
            options.games);
    }
    HeadlessPacer pacer(bluetooth.getRadio());
    DesktopKeys keys([&app] { app->quit(); });
    engine::WindowLoop loop(*app);
    ReplaySession replay;
    replay.setButtons(!options.headless);
    loop.setKeyCallback([&keys, &replay](const engine::KeyPress& key) {
        if (!replay.handleKey(key)) keys.handle(key);
    });
    KeyHints hints(keys);
    // Headless runs are silent: no audio device is opened. A window opens it
    // when the first sound plays, so that a start (and a machine without a
    // device) costs nothing for it.
    std::unique_ptr<DesktopSound> mixer;
    std::optional<ZBSound> sound;
    if (!options.headless) {
        mixer = std::make_unique<DesktopSound>();
        sound.emplace(*mixer);
    }
    // The sound off or on as last left, unless --mute says off for this run.
    DesktopSoundSetting soundSetting(options.headless || options.autoplay);
    if (sound) {
        sound->setMuted(options.mute || soundSetting.isMuted());
        sound->setOnSwitch([&soundSetting](bool muted) { soundSetting.save(muted); });
        services.sound = &*sound;
        keys.setSound(&*sound);
    }
    BrokenTextLog brokenTexts;
    services.brokenTexts = &brokenTexts;
    // Only games the player plays count; other runs show the record.
    DesktopStatistics statistics(options.headless || options.autoplay);
    services.statistics = &statistics;
    DesktopLevel level(options.opponent, options.headless || options.autoplay);
    services.level = &level;
    // The player's own games are recorded in the state folder; other runs
    // only where --record says.
    GameRecorder::Settings recording;
    recording.version = ZANBECK_VERSION;
    if (options.seed) recording.seed = *options.seed;
    recording.inFolder = !(options.headless || options.autoplay) && options.record.empty();
    recording.file = options.record;
    recording.replay = [&replay](const std::string& path) { return replay.start(path); };
    GameRecorder recorder(recording);
    services.records = &recorder;
    DesktopOpponents opponents(options.headless || options.autoplay);
    services.opponents = &opponents;
    // A replayed table sounds as a played one, and leads back to this title.
    replay.setServices(services);

    bool failed = false;
    double lastTime = 0;
    bool replayStarted = options.replay.empty();
    bool replayTold = false;
    app->setFrameCallback([&](double time) {
        recorder.frameDone();
        // Found and finding only while the player is in the lobby.
        bluetooth.getRadio().setDiscoverable(ScreenControls::lobby() != nullptr);
        bluetooth.poll(time - lastTime);
        // A link gone quiet is said on the table until it is heard again:
        // in a window, where a player waits in real time. A headless run's
        // frames are no player's clock, and its pictures are what its record
        // plays again; when the other program's bytes came (later on a busy
        // machine) is in no record, so it draws no such line.
        if (ZBPlayLayer* table = ScreenControls::table())
            table->getStatusLine()->showReconnecting(!options.headless &&
                                                     bluetooth.getRadio().isLinkSilentToPlayer());
        lastTime = time;
        // In place of the title, once it is up.
        if (!replayStarted) {
            replayStarted = true;
            if (!replay.start(replayRecord)) return false;
        }
        if (window) window->track();
        while (!pending.empty() && pending.front().seconds <= time + engine::Action::TIME_EPSILON) {
            if (!engine::saveScreenshot(*app->getTarget(), pending.front().file)) failed = true;
            pending.erase(pending.begin());
        }
        drawNextFrameIfKept(time);
        if (options.quitAfter && time + engine::Action::TIME_EPSILON >= *options.quitAfter)
            return false;
        const int played = player ? player->getGamesPlayed() : 0;
        if (player) player->step(time);
        replay.afterFrame();
        // The key hints the next frame draws follow everything that came
        // between the frames: a text the radio brought or a replay gave, a
        // move made. Placed before either, a replay (which gives its texts
        // last) would draw a frame's hints otherwise than the game did.
        // Only frames that are drawn need them.
        if (director->getRenderTarget()) hints.update();
        if (options.headless) {
            const bool idle =
                !std::isfinite(director->getTimeToNextEvent()) && (!player || player->isWaiting());
            pacer.afterFrame(time, ScreenControls::table() != nullptr, idle);
        }
        if (player) {
            // One line a game; the run is over once the last one is.
            if (player->getGamesPlayed() > played)
                std::printf("%s\n", player->describeResult().c_str());
            return !player->isDone();
        }
        if (options.quitAfter) return true;
        // A headless replay tells its result as the built-in player would,
        // and without pictures to take it ends with its record.
        if (options.headless && !options.replay.empty() && replay.isOver() && !replayTold) {
            replayTold = true;
            std::printf("%s\n", AutoPlayer::describe(
                                    AutoPlayer::readResult(replay.getReplay()->getTable()),
                                    replayRecord.header.opponent != ZBStatistics::kBluetooth)
                                    .c_str());
        }
        if (options.headless && !options.replay.empty() && options.screenshots.empty())
            return !replay.isOver();
        // A headless run is over once it has taken its pictures.
        return !(options.headless && !options.screenshots.empty() && pending.empty());
    });

    const int status = options.headless ? app->runHeadless() : loop.run();
    for (const auto& shot : pending)
        std::fprintf(stderr, "zanbeck: the run ended before %g s: %s not written\n", shot.seconds,
                     shot.file.c_str());
    const bool unfinished = player && !player->isDone();
    if (unfinished) std::fprintf(stderr, "zanbeck: the run ended before the game did\n");
    if (window) window->remember();
    // A Bluetooth game may end without a result: the other side went away,
    // or the link to it was lost.
    const bool noResult = player && player->isDone() && !player->getResult();
    if (noResult && !options.bluetooth.empty())
        std::fprintf(stderr, "zanbeck: the link to the other device was lost\n");
    else if (noResult)
        std::fprintf(stderr, "zanbeck: the game ended without a result\n");
    // A replay that could not make the recorded moves again says so.
    if (const GameReplay* shown = replay.getReplay(); shown && shown->getMismatches() > 0)
        std::fprintf(stderr, "zanbeck: the replay sent %d commands unlike the record's\n",
                     shown->getMismatches());
    bluetooth.getRadio().setPairingAgent(nullptr);
    pairing.reset();
    engine::Director::getInstance()->reset();
    keys.setSound(nullptr);
    sound.reset();
    mixer.reset();
    app.reset();
    engine::Device::setLanguageOverride("");
    if (status != 0) return status;
    return failed || !pending.empty() || unfinished || noResult ? 1 : 0;
}
