#include "GameReplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "100VEK/VEKMenuItem.h"
#include "engine/Action.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/NodeTouch.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/TouchListener.h"
#include "game/ZBGameTypes.h"
#include "game/ZBJson.h"
#include "remote/ZBRemoteReplay.h"
#include "scenes/ZBBetLayer.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBText.h"
#include "scenes/ZBTopLayer.h"
#include "scenes/ZBWindowLayer.h"

namespace {
// Recorded times are written to the microsecond.
constexpr double kTimeTolerance = 2e-6;  // seconds
const engine::Size kMessageWindowSize(900, 800);
const engine::Vec2 kMessageWindowPosition(90, 560);
constexpr int kMessageTitleFontSize = 90;  // the longest title fits
constexpr int kCardsTitleFontSize = 60;
const engine::Size kCardsWindowSize(800, 1600);
const engine::Vec2 kCardsWindowPosition(230, 160);
// What the replay's window says a card is.
const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
const char* const kSuits[] = {"\u2663", "\u2666", "\u2665", "\u2660"};  // clubs ... spades

std::string cardName(int type) {
    if (type == kCardJokerBlack || type == kCardJokerRed) return "Joker";
    if (type < kCardClubs2 || type > kCardSpadesAce) return "?";
    return std::string(kRanks[(type - kCardClubs2) % 13]) + kSuits[(type - kCardClubs2) / 13];
}

// Frames a delay of seconds lasts on the headless clock: the table's delays
// end in the first frame whose summed steps reach them.
double framesOf(float seconds) {
    const double step = float(engine::Application::HEADLESS_STEP);
    double elapsed = 0;
    int frames = 0;
    do {
        elapsed += step;
        ++frames;
    } while (elapsed + engine::Action::TIME_EPSILON < seconds);
    return frames * step;
}
}  // namespace

engine::Scene* GameReplay::createScene(const GameRecord& record, GameReplay** out,
                                       const ZBServices& services) {
    engine::Scene* scene = engine::Scene::create();
    ZBRemoteReplay* remote = ZBRemoteReplay::create();
    ZBPlayLayer* table = remote ? ZBPlayLayer::createWithRemote(remote, "", services) : nullptr;
    GameReplay* replay = engine::createAutoreleased<GameReplay>(record);
    if (!scene || !table || !replay) return nullptr;
    table->setRecorded(false);
    table->setSeatNames(record.header.name, record.header.opponentName);
    replay->table_ = table;
    replay->remote_ = remote;
    // Both go with the scene; the table, which holds the connection, goes
    // first.
    remote->setSentFunc([replay](const std::string& command) { replay->onSent(command); });
    scene->addChild(table);
    // After the table: it ticks after it, as the server did.
    scene->addChild(replay);
    if (out) *out = replay;
    return scene;
}

bool GameReplay::init(const GameRecord& record) {
    if (!Node::init()) return false;
    record_ = record;
    summary_ = record_.summarize();
    for (const GameRecord::Entry& entry : record_.entries) {
        if (!entry.sent) continue;
        rapidjson::Document command;
        if (!zbjson::parse(entry.text, command) || !command.IsObject()) continue;
        std::string name;
        zbjson::readString(command, "command", name);
        const rapidjson::Value* params = zbjson::findMember(command, "params");
        if (!params || !params->IsObject()) continue;
        int32_t value = 0, action = -1;
        if (name == "r_f_c" && zbjson::readInt(*params, "selected", value)) {
            moves_.push_back({Move::Kind::Pick, entry.time, value});
        } else if (name == "bet" && zbjson::readInt(*params, "action", action)) {
            zbjson::readInt(*params, "coin", value);
            if (action == kBettingFold) {
                moves_.push_back({Move::Kind::Fold, entry.time, 0});
            } else if (action == kBettingBet && value >= 0 && value <= kStartChips * 2) {
                // Confirmed on the panel this long before its command left.
                const double confirmed = entry.time - framesOf(ZBPlayLayer::betCommandDelay(value));
                moves_.push_back({Move::Kind::Bet, confirmed, value});
            }
        }
    }
    std::stable_sort(moves_.begin(), moves_.end(),
                     [](const Move& a, const Move& b) { return a.time < b.time; });
    scheduleUpdate();
    return true;
}

void GameReplay::onEnter() {
    Node::onEnter();
    zero_ = engine::Director::getInstance()->getTotalTime();
    if (guard_) return;
    guard_ = engine::attachTouchListener(this, true);
    guard_->onTouchBegan = [this](engine::Touch*) { return paused_ || !hasWindow(); };
}

bool GameReplay::hasWindow() const {
    for (engine::Node* child : table_->getChildren())
        if (dynamic_cast<ZBWindowLayer*>(child)) return true;
    return false;
}

void GameReplay::onExit() {
    Node::onExit();
    engine::detachTouchListener(&guard_);
}

GameReplay::~GameReplay() {
    engine::detachTouchListener(&guard_);
}

double GameReplay::getTime() const {
    return engine::Director::getInstance()->getTotalTime() - zero_;
}

void GameReplay::update(float) {
    deliverDue(false);
    if (!overShown_ && isDelivered() && summary_.ending == GameRecord::Summary::Ending::CutShort) {
        const double last = record_.entries.empty() ? 0 : record_.entries.back().time;
        if (getTime() + kTimeTolerance >= last + kOverMessageDelay) showOver();
    }
}

void GameReplay::afterFrame() {
    deliverDue(true);
    const double now = getTime();
    while (nextMove_ < moves_.size() && moves_[nextMove_].time <= now + kTimeTolerance)
        makeMove(moves_[nextMove_++]);
}

void GameReplay::deliverDue(bool betweenFrames) {
    const double now = getTime();
    while (next_ < record_.entries.size()) {
        const GameRecord::Entry& entry = record_.entries[next_];
        if (entry.time > now + kTimeTolerance) break;
        // A text that came after this frame waits for it to end.
        if (!betweenFrames && entry.afterFrame && entry.time > now - kTimeTolerance) break;
        ++next_;
        // The controller's own commands are made again by the table itself.
        if (!entry.sent) remote_->receiveFromServer(entry.text);
    }
}

void GameReplay::makeMove(const Move& move) {
    switch (move.kind) {
        case Move::Kind::Pick: {
            const int position = move.value == 0 ? 0 : 1;
            auto* picked = dynamic_cast<ZBCard*>(
                table_->getChildByTag(ZBPlayLayer::kTagChooseFirstLeft + position));
            auto* other = dynamic_cast<ZBCard*>(
                table_->getChildByTag(ZBPlayLayer::kTagChooseFirstLeft + 1 - position));
            if (picked && other && picked->isTouchable())
                table_->choseFirstFunc(picked, other, position);
            break;
        }
        case Move::Kind::Fold:
            if (table_->getFoldButton()->isVisible()) table_->menuPressed(table_->getFoldButton());
            break;
        case Move::Kind::Bet: {
            // A bet the table placed by itself (nothing to choose) shows no
            // buttons: it comes again by itself.
            if (!table_->getBetButton()->isVisible()) break;
            table_->menuPressed(table_->getBetButton());
            ZBBetLayer* panel = table_->getBetLayer();
            panel->getSlider()->setValue(move.value - panel->getMinBet());
            panel->refreshLabel();
            engine::Node* ok = engine::Node::create();
            ok->setTag(ZBBetLayer::kTagOk);
            panel->menuPressed(ok);
            break;
        }
    }
}

void GameReplay::onSent(const std::string& command) {
    sent_.push_back(command);
    // The sentCount_-th command of the record, and where it lies.
    size_t index = 0, seen = 0;
    for (; index < record_.entries.size(); ++index) {
        if (record_.entries[index].sent && seen++ == sentCount_) break;
    }
    ++sentCount_;
    if (index >= record_.entries.size() ||
        withoutStamps(record_.entries[index].text) != withoutStamps(command)) {
        ++mismatches_;
        return;
    }
    if (next_ != index) return;
    // The texts the connection handed over while this command was being
    // sent (the seat given at once) come now too.
    const GameRecord::Entry& sent = record_.entries[next_++];
    while (next_ < record_.entries.size()) {
        const GameRecord::Entry& entry = record_.entries[next_];
        if (entry.sent || entry.afterFrame != sent.afterFrame ||
            std::fabs(entry.time - sent.time) > kTimeTolerance)
            break;
        ++next_;
        remote_->receiveFromServer(entry.text);
    }
}

bool GameReplay::isOver() const {
    if (!isDelivered()) return false;
    if (overShown_) return true;
    if (summary_.ending == GameRecord::Summary::Ending::CutShort) return false;
    // The game's own last window (won, lost, the link lost) is up.
    return hasWindow() || !std::isfinite(engine::Director::getInstance()->getTimeToNextEvent());
}

double GameReplay::getNextTime() const {
    double next = -1;
    if (next_ < record_.entries.size()) next = record_.entries[next_].time;
    if (nextMove_ < moves_.size() && (next < 0 || moves_[nextMove_].time < next))
        next = moves_[nextMove_].time;
    return next;
}

double GameReplay::getMatchStart(double time) const {
    // Shown from a moment before its deal.
    constexpr double kBeforeDeal = 0.5;
    constexpr double kJustStarted = 1.0;
    size_t count = 0;  // deals up to time
    while (count < summary_.deals.size() && summary_.deals[count] <= time + kTimeTolerance) ++count;
    if (count > 0 && time - summary_.deals[count - 1] < kJustStarted) --count;
    if (count == 0) return 0;
    return std::max(0.0, summary_.deals[count - 1] - kBeforeDeal);
}

void GameReplay::showOver() {
    overShown_ = true;
    ZBWindowLayer* window = ZBWindowLayer::create();
    window->setContentSize(kMessageWindowSize);
    window->setPosition(kMessageWindowPosition);
    window->setFontSize(kMessageTitleFontSize);
    window->setTitle(ZBText::getReplayOver());
    window->setButtonFunc(
        [services = table_->getServices()] { ZBTopLayer::returnToTitle(services); });
    table_->addChild(window, ZBWindowLayer::kZOrder);
}

bool GameReplay::showCards() {
    if (!isDelivered() || cardsShown_) return false;
    cardsShown_ = true;
    std::string text = ZBText::getReplayCardsLegend() + "\n";
    const int me = summary_.myIndex == 1 ? 1 : 0;
    int number = 0;
    for (const GameRecord::Summary::Match& match : summary_.matches) {
        text += "\n";
        const int outcome = match.winner == me ? 1 : match.winner == kNoUser ? 0 : -1;
        text += ZBText::getReplayMatch(++number, cardName(match.cards[me]),
                                       cardName(match.cards[1 - me]), outcome);
    }
    ZBWindowLayer* window =
        ZBWindowLayer::createPageWindow(ZBText::getReplayCards(), text, ZBText::getClose());
    window->setFontSize(kCardsTitleFontSize);
    // Beside the replay's buttons, which stay usable.
    window->setContentSize(kCardsWindowSize);
    window->setPosition(kCardsWindowPosition);
    window->setButtonFunc([this, window] {
        window->removeFromParent();
        cardsShown_ = false;
    });
    table_->addChild(window, ZBWindowLayer::kZOrder + 1);
    return true;
}

std::string GameReplay::withoutStamps(const std::string& text) {
    rapidjson::Document document;
    if (!zbjson::parse(text, document) || !document.IsObject()) return text;
    document.RemoveMember("device_time");
    document.RemoveMember("server_time");
    return zbjson::write(document);
}
