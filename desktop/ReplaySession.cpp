#include "ReplaySession.h"

#include <algorithm>
#include <cstdio>

#include "100VEK/VEKMenuItem.h"
#include "GameReplay.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"
#include "engine/WindowLoop.h"
#include "scenes/ZBConstant.h"
#include "scenes/ZBResource.h"

namespace {
// The replay's buttons: a column along the left edge of the opponent's half,
// beside the pot, where the table shows nothing.
constexpr int kButtonFontSize = 48;
constexpr float kButtonScale = 0.55f;
constexpr float kButtonsX = 100;
constexpr float kButtonsTop = 1240;
constexpr float kButtonsStep = 115;
constexpr float kSpeedLabelX = 230;
constexpr int kTagSpeedLabel = 1;
// The keys: every other key of a game does nothing during a replay, except
// those the program keeps for itself (sound, fullscreen, quitting).
const char* const kPause[] = {"Space", "P"};
const char* const kNext[] = {"N", "Right"};
const char* const kBack[] = {"R", "Left", "Backspace"};
const char* const kFaster[] = {"F", "+", "Keypad +", "="};
const char* const kCards[] = {"C"};
const char* const kPassed[] = {"M", "F11", "Ctrl+Q", "Return", "Escape", "Keypad Enter"};

template <size_t N>
bool isOneOf(const std::string& name, const char* const (&names)[N]) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}
}  // namespace

const char* ReplaySession::describeKeys() {
    return "in a replay (--replay, or a game chosen in the statistics):\n"
           "  Space, P                  pause or go on\n"
           "  N, Right                  the next move at once\n"
           "  R, Left, Backspace        back to the start of the match\n"
           "  F, +                      faster: 2, 4, 8 times, then as played\n"
           "  C                         after the game: every match's two cards\n";
}

ReplaySession::~ReplaySession() {
    setReplay(nullptr);
}

void ReplaySession::setReplay(GameReplay* replay) {
    if (replay) replay->retain();
    if (replay_) replay_->release();
    replay_ = replay;
}

bool ReplaySession::start(const std::string& path) {
    GameRecord record;
    std::string error;
    if (!GameRecord::load(path, &record, &error)) {
        std::fprintf(stderr, "zanbeck: cannot replay %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (record.cut)
        std::fprintf(stderr, "zanbeck: %s ends in a damaged line: replayed up to it\n",
                     path.c_str());
    return start(record);
}

bool ReplaySession::start(const GameRecord& record) {
    GameReplay* replay = nullptr;
    engine::Scene* scene = GameReplay::createScene(record, &replay, services_);
    if (!scene) return false;
    record_ = record;
    setReplay(replay);
    paused_ = false;
    target_ = -1;
    if (buttons_) addButtons();
    engine::Director* director = engine::Director::getInstance();
    while (director->getSceneStackSize() > 1) director->popScene();
    director->runWithScene(scene);
    return true;
}

bool ReplaySession::isRunning() const {
    return replay_ && replay_->isRunning();
}

bool ReplaySession::isOver() const {
    return isRunning() && replay_->isOver();
}

void ReplaySession::afterFrame() {
    if (replay_ && !replay_->isRunning() && replay_->getParent() == nullptr) setReplay(nullptr);
    // The step of the frame just drawn, without the undrawn ones run after
    // the one before.
    const double now = engine::Director::getInstance()->getTotalTime();
    if (now > seen_) lastStep_ = std::min(now - seen_, kMaxStep);
    seen_ = now;
    if (!isRunning()) return;
    replay_->afterFrame();
    if (target_ >= 0) {
        const double target = target_;
        target_ = -1;
        runTo(target, engine::Application::HEADLESS_STEP);
        return;
    }
    // Faster: more frames of the same step, undrawn, for each drawn one.
    const int speed = kSpeeds[speed_];
    if (speed > 1) runTo(replay_->getTime() + (speed - 1) * lastStep_, lastStep_);
}

void ReplaySession::runTo(double time, double dt) {
    engine::Director* director = engine::Director::getInstance();
    engine::RenderTarget* target = director->getRenderTarget();
    director->setRenderTarget(nullptr);
    // The replay may be replaced while it runs (its end window's button).
    GameReplay* replay = replay_;
    replay->retain();
    while (replay->isRunning() && replay->getTime() + 1e-9 < time && !replay->isOver()) {
        director->mainLoop(float(dt));
        replay->afterFrame();
    }
    replay->release();
    director->setRenderTarget(target);
    seen_ = director->getTotalTime();
}

void ReplaySession::togglePause() {
    if (!isRunning()) return;
    engine::Director* director = engine::Director::getInstance();
    paused_ = !paused_;
    replay_->setPaused(paused_);
    if (paused_) {
        director->stopAnimation();
    } else {
        director->startAnimation();
    }
}

void ReplaySession::nextMove() {
    if (!isRunning()) return;
    const double next = replay_->getNextTime();
    if (next < 0) return;
    if (paused_) togglePause();
    // Just before it, so that it is seen as it comes.
    target_ = std::max(replay_->getTime(), next - engine::Application::HEADLESS_STEP);
}

void ReplaySession::backToMatchStart() {
    if (!isRunning()) return;
    const double start = replay_->getMatchStart(replay_->getTime());
    const GameRecord record = record_;
    if (paused_) togglePause();
    if (!this->start(record)) return;
    // The new table enters in the next frame; then it runs to the start.
    target_ = start;
}

void ReplaySession::faster() {
    speed_ = (speed_ + 1) % (sizeof kSpeeds / sizeof kSpeeds[0]);
    if (!isRunning()) return;
    if (auto* label = dynamic_cast<engine::Label*>(replay_->getChildByTag(kTagSpeedLabel)))
        label->setString(std::to_string(kSpeeds[speed_]) + "x");
}

bool ReplaySession::showCards() {
    return isRunning() && replay_->showCards();
}

bool ReplaySession::handleKey(const engine::KeyPress& key) {
    if (!isRunning()) return false;
    if (key.repeat && !isOneOf(key.name, kNext)) return !isOneOf(key.name, kPassed);
    if (isOneOf(key.name, kPause)) {
        togglePause();
    } else if (isOneOf(key.name, kNext)) {
        nextMove();
    } else if (isOneOf(key.name, kBack)) {
        backToMatchStart();
    } else if (isOneOf(key.name, kFaster)) {
        faster();
    } else if (isOneOf(key.name, kCards)) {
        showCards();
    } else if (isOneOf(key.name, kPassed)) {
        // What these do (a window's button, the quit question) needs the
        // clock running.
        if (paused_) togglePause();
        return false;
    } else {
        return true;
    }
    return true;
}

void ReplaySession::addButtons() {
    struct Button {
        const char* text;
        void (ReplaySession::*action)();
    };
    const Button buttons[] = {{"||", &ReplaySession::togglePause},
                              {">>", &ReplaySession::nextMove},
                              {"|<", &ReplaySession::backToMatchStart},
                              {"x2", &ReplaySession::faster}};
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    float y = kButtonsTop;
    for (const Button& b : buttons) {
        const auto action = b.action;
        VEKMenuItem* item = VEKMenuItem::createMenuItem(
            b.text, kButtonFontSize, ZBResource::IMAGE(kImageButtonShort),
            [this, action](engine::Ref*) { (this->*action)(); });
        item->setScale(kButtonScale);
        item->setPosition(kButtonsX, y);
        menu->addChild(item);
        y -= kButtonsStep;
    }
    VEKMenuItem* cards =
        VEKMenuItem::createMenuItem("C", kButtonFontSize, ZBResource::IMAGE(kImageButtonShort),
                                    [this](engine::Ref*) { showCards(); });
    cards->setScale(kButtonScale);
    cards->setPosition(kButtonsX, y);
    menu->addChild(cards);
    replay_->addChild(menu);
    engine::Label* speed =
        engine::Label::create(std::to_string(kSpeeds[speed_]) + "x", ZBConstant::getFont(), 40);
    speed->setTextColor(ZBConstant::kTextColor);
    speed->setPosition(kSpeedLabelX, kButtonsTop - 3 * kButtonsStep);
    replay_->addChild(speed, 0, kTagSpeedLabel);
}
