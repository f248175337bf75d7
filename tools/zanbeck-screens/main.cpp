// zanbeck-screens FOLDER
// Draws, headless at the design resolution, the title scene with its rules
// window open in English and in Korean (help-en.png, help-ko.png) and a
// table of cards caught at moments of their first and second flip
// (card-flips.png) and the bet panel over the table (bet-panel.png), into
// FOLDER.
#include <cstdio>
#include <memory>
#include <string>

#include "100VEK/VekUtil.h"
#include "engine/FontconfigSource.h"
#include "engine/PngFile.h"
#include "engine/engine.h"
#include "scenes/ZBBetLayer.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBText.h"
#include "scenes/ZBTopLayer.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
const engine::Vec2 kHelpButton(980, 1840);
// Seconds into its flip at which each card of a row is caught.
constexpr float kPhases[] = {0.0f, 0.05f, 0.1f, 0.15f, 0.2f};
constexpr float kColumnX[] = {140, 340, 540, 740, 940};
constexpr float kRowY[] = {1350, 650};  // first flip, second flip
const ZBCardType kTypes[] = {kCardSpadesAce, kCardJokerRed,
                             static_cast<ZBCardType>(kCardHearts2 + 8),
                             static_cast<ZBCardType>(kCardDiamonds2 + 11), kCardClubs2};
constexpr float kCaptureAt = 1.0f;  // seconds after the table is shown
constexpr float kFirstFlipAt = 0.2f;
constexpr int kBetMin = 2, kBetMax = 20, kBetSteps = 5;  // the panel shows 7
const engine::Vec2 kStepUpButton(1000, 400);

engine::Scene* tableScene() {
    engine::Scene* scene = engine::Scene::create();
    if (engine::Sprite* background = ZBResource::createSprite(kImageBackground)) {
        background->setPosition(540, 960);
        scene->addChild(background);
    }
    return scene;
}

void run(float seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i)
        engine::Director::getInstance()->mainLoop(kFrame);
}

bool helpWindow(engine::OffscreenTarget& target, int language, const std::string& file) {
    ZBText::setLanguageType(language);
    ZBTopLayer::commandStart();
    run(0.1f);
    engine::Director::getInstance()->getEventDispatcher().tap(kHelpButton);
    run(0.1f);
    return engine::saveScreenshot(target, file);
}

bool cardFlips(engine::OffscreenTarget& target, const std::string& file) {
    engine::Scene* scene = tableScene();
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column) {
            ZBCard* card = ZBCard::createWithType(kTypes[column]);
            card->setPosition(kColumnX[column], kRowY[row]);
            scene->addChild(card);
            if (row == 1) VekUtil::runAfter(kFirstFlipAt, card, [card] { card->flip(); });
            VekUtil::runAfter(kCaptureAt - kPhases[column], card, [card] { card->flip(); });
        }
    }
    engine::Director::getInstance()->runWithScene(scene);
    run(kFrame + kCaptureAt);  // the first frame puts the scene on stage
    return engine::saveScreenshot(target, file);
}
bool betPanel(engine::OffscreenTarget& target, const std::string& file) {
    engine::Scene* scene = tableScene();
    ZBBetLayer* panel = ZBBetLayer::create();
    scene->addChild(panel, 999);
    panel->setMinMax(kBetMin, kBetMax);
    panel->show();
    panel->reset();
    engine::Director::getInstance()->runWithScene(scene);
    run(kFrame);
    for (int i = 0; i < kBetSteps; ++i)
        engine::Director::getInstance()->getEventDispatcher().tap(kStepUpButton);
    run(0.2f);
    return engine::saveScreenshot(target, file);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zanbeck-screens FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    engine::FontSource::install(std::make_unique<engine::FontconfigSource>());
    std::unique_ptr<engine::OffscreenTarget> target = engine::OffscreenTarget::create(1080, 1920);
    if (!target) return 1;
    engine::Director* director = engine::Director::getInstance();
    director->setRenderTarget(target.get());
    const bool ok = helpWindow(*target, 0, folder + "/help-en.png") &&
                    helpWindow(*target, ZBText::kLanguageKorean, folder + "/help-ko.png") &&
                    cardFlips(*target, folder + "/card-flips.png") &&
                    betPanel(*target, folder + "/bet-panel.png");
    director->reset();
    return ok ? 0 : 1;
}
