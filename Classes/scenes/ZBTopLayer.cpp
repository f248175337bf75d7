#include "scenes/ZBTopLayer.h"

#include <string>
#include <vector>

#include "100VEK/VEKMenuItem.h"
#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"
#include "bluetooth/ZBMemoryServerReceiverAdapter.h"
#include "bluetooth/ZBRemoteBluetooth.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/ZBMemoryServer.h"
#include "lobby/BluetoothSetting.h"
#include "platform/Native.h"
#include "player/ZBAIBasic.h"
#include "remote/ZBLocalGame.h"
#include "remote/ZBRemoteAI.h"
#include "scenes/ZBComputerLevel.h"
#include "scenes/ZBConstant.h"
#include "scenes/ZBGameRecordStore.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBSoundButton.h"
#include "scenes/ZBStatisticsStore.h"
#include "scenes/ZBText.h"
#include "scenes/ZBWindowLayer.h"

namespace {
const engine::Vec2 kBackgroundPosition(540, 960);
const engine::Vec2 kTitlePosition(540, 1600);
constexpr float kTitleFontSize = 120;
constexpr int kMenuFontSize = 80;
const engine::Vec2 kSingleGamePosition(540, 960);
const engine::Vec2 kBluetoothGamePosition(540, 660);
const engine::Vec2 kHelpPosition(980, 1840);
const engine::Vec2 kMoreGamesPosition(980, 1660);
// Below the other two round buttons.
const engine::Vec2 kStatisticsPosition(980, 1480);
const char* const kStatisticsPicture = "statistics_btn.png";
const engine::Vec2 kSoundPosition(980, 1300);  // below the statistics
// Between the title and the game buttons, smaller than they are.
const engine::Vec2 kLevelPosition(540, 1390);
constexpr int kLevelFontSize = 48;
const char* const kParticleFile = "particleSpread.plist";
// The statistics window's list of the last recorded games, above its button.
constexpr size_t kRecordedGamesShown = 5;
const engine::Vec2 kGameListHeading(540, 700);
constexpr float kGameRowStep = 70;
const engine::Size kGameRowSize(900, 60);
constexpr float kGameRowFontSize = 32;
const engine::Color4B kGameRowColor(255, 226, 140, 255);  // a link's gold on the dark window
// The maker's page of other games: a setting of the build.
const char* const kMoreGamesUrl = ZANBECK_MORE_GAMES_URL;
}  // namespace

engine::Scene* ZBTopLayer::createScene(const ZBServices& services) {
    engine::Scene* scene = engine::Scene::create();
    if (ZBTopLayer* layer = create(services)) scene->addChild(layer);
    return scene;
}

ZBTopLayer* ZBTopLayer::create(const ZBServices& services) {
    return engine::createAutoreleased<ZBTopLayer>(services);
}

bool ZBTopLayer::init(const ZBServices& services) {
    this->services = services;
    return init();
}

bool ZBTopLayer::init() {
    if (!Layer::init()) return false;
    if (engine::Sprite* background = ZBResource::createSprite(kImageBackground)) {
        background->setPosition(kBackgroundPosition);
        addChild(background);
    }
    engine::Label* title =
        engine::Label::create(ZBText::getTitle(), ZBConstant::getFont(), kTitleFontSize);
    title->setTextColor(ZBConstant::kTextColor);
    title->setPosition(kTitlePosition);
    addChild(title);
    addMenu();

    // The delay comes first in the sequence, so the first sparks appear after 30 seconds, not at
    // once.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::Delay::create(kParticleEverySeconds),
                                  engine::Call::create([this] { showParticle(); })})));
    return true;
}

void ZBTopLayer::addMenu() {
    struct Item {
        int tag;
        std::string text;
        std::string picture;
        engine::Vec2 position;
    };
    std::vector<Item> items = {
        {kTagSingleGame, ZBText::getSingleGame(), ZBResource::IMAGE(kImageButtonLong),
         kSingleGamePosition},
        {kTagBluetoothGame, ZBText::getBluetoothGame(), ZBResource::IMAGE(kImageButtonLong),
         kBluetoothGamePosition},
        {kTagHelp, "", ZBResource::IMAGE(kImageHelpButton), kHelpPosition},
        {kTagMoreGames, "", ZBResource::IMAGE(kImageButtonCircle), kMoreGamesPosition},
    };
    if (services.statistics)
        items.push_back({kTagStatistics, "", kStatisticsPicture, kStatisticsPosition});
    if (services.level)
        items.push_back({kTagLevel,
                         ZBText::getComputerLevel(
                             ZBComputerLevel::nameOf(ZBComputerLevel::current(services.level))),
                         ZBResource::IMAGE(kImageButtonMiddle), kLevelPosition});
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (const Item& it : items) {
        VEKMenuItem* item = VEKMenuItem::createMenuItem(
            it.text, it.tag == kTagLevel ? kLevelFontSize : kMenuFontSize, it.picture,
            [this](engine::Ref* sender) { menuPressed(sender); });
        item->setTag(it.tag);
        item->setPosition(it.position);
        if (it.tag == kTagLevel) levelItem = item;
        menu->addChild(item);
    }
    addChild(menu);
    if (ZBSoundButton* sound = ZBSoundButton::create(services.sound)) {
        sound->setPosition(kSoundPosition);
        addChild(sound, 0, kTagSound);
    }
}

void ZBTopLayer::showParticle() {
    engine::ParticleSystem* sparks = engine::ParticleSystem::create(kParticleFile);
    if (!sparks) return;
    sparks->setPosition(kMoreGamesPosition);
    // Without automatic removal a finished burst would stay as a child, and another would join it
    // every 30 seconds.
    sparks->setAutoRemoveOnFinish(true);
    // The z-order 999 is one below ZBWindowLayer::kZOrder, so a rules or statistics window covers
    // the sparks.
    addChild(sparks, kTagParticle, kTagParticle);
}

void ZBTopLayer::commandStart(const ZBServices& services) {
    // Replaces the running scene, or starts with this one.
    engine::Director::getInstance()->runWithScene(createScene(services));
}

void ZBTopLayer::menuPressed(engine::Ref* sender) {
    // The cast gives null for a null sender or one that is not a node, and such a press is
    // dropped.
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kTagSingleGame:
            createAIGame();
            break;
        case kTagBluetoothGame:
            createBluetoothGame();
            break;
        case kTagHelp:
            createHelp();
            break;
        case kTagMoreGames:
            Native::openWeb(kMoreGamesUrl);
            break;
        case kTagStatistics:
            createStatistics();
            break;
        case kTagLevel:
            switchLevel();
            break;
        default:
            break;
    }
}

void ZBTopLayer::createHelp() {
    addChild(ZBWindowLayer::createRulesWindow(ZBText::getGameRules(), ZBText::getClose()),
             ZBWindowLayer::kZOrder);
}

void ZBTopLayer::createStatistics() {
    const ZBStatistics record = services.statistics ? services.statistics->load() : ZBStatistics();
    ZBWindowLayer* window = ZBWindowLayer::createPageWindow(ZBText::getStatistics(),
                                                            record.describe(), ZBText::getClose());
    addRecordedGames(window, services.records);
    addChild(window, ZBWindowLayer::kZOrder);
}

void ZBTopLayer::addRecordedGames(ZBWindowLayer* window, ZBGameRecordStore* store) {
    const std::vector<ZBGameRecordStore::Entry> games =
        store ? store->listGames(kRecordedGamesShown) : std::vector<ZBGameRecordStore::Entry>();
    if (games.empty()) return;
    engine::Label* heading =
        engine::Label::create(ZBText::getRecordedGames(), ZBConstant::getFont(), kGameRowFontSize);
    heading->setTextColor(engine::Color4B(255, 255, 255, 255));
    heading->setPosition(kGameListHeading);
    window->addChild(heading);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (size_t i = 0; i < games.size(); ++i) {
        const ZBGameRecordStore::Entry& game = games[i];
        std::string text = game.date;
        for (const std::string* part : {&game.opponent, &game.result, &game.ending})
            if (!part->empty()) text += "  " + *part;
        // A row of the list: a text the whole width of the window can tap.
        VEKMenuItem* row = VEKMenuItem::create([store, i](engine::Ref*) { store->replayGame(i); });
        row->setContentSize(kGameRowSize);
        row->setPosition(kGameListHeading.x, kGameListHeading.y - kGameRowStep * float(i + 1));
        engine::Label* label = engine::Label::create(text, ZBConstant::getFont(), kGameRowFontSize);
        label->setTextColor(kGameRowColor);
        label->setPosition(kGameRowSize.width / 2, kGameRowSize.height / 2);
        row->addChild(label);
        menu->addChild(row);
    }
    window->addChild(menu);
}

void ZBTopLayer::switchLevel() {
    const ZBComputerLevel::Level level = ZBComputerLevel::next(services.level);
    if (levelItem) levelItem->setText(ZBText::getComputerLevel(ZBComputerLevel::nameOf(level)));
}

// One object graph for the whole game: the server and the computer player
// are children of the play scene and its layer holds the player's
// connection, so everything goes with the scene.
void ZBTopLayer::createAIGame() {
    const ZBComputerLevel::Level level = ZBComputerLevel::current(services.level);
    ZBLocalGame game;
    // The computer joins now and is user 0.
    if (!game.seat(ZBComputerLevel::createPlayer(level, services.opponents))) return;
    ZBRemoteAI* playerRemote = game.connect();
    if (!playerRemote) return;
    // The player joins as user 1 when the play layer enters the stage.
    engine::Scene* scene = ZBPlayLayer::createSceneWithRemote(
        playerRemote, ZBStatistics::computerAt(ZBComputerLevel::nameOf(level)), services);
    if (!scene) return;
    game.addTo(scene);
    engine::Director::getInstance()->replaceScene(scene);
}

void ZBTopLayer::createBluetoothGame() {
    engine::Director::getInstance()->pushScene(
        BluetoothSetting::scene([services = services] { startBluetoothGame(services); }));
}

// Runs inside the hub's hand-out of the start code: the connection made here
// registers with the hub and is handed that code too.
void ZBTopLayer::startBluetoothGame(const ZBServices& services) {
    const int state = BluetoothInterface::getBTState();
    const std::string address = BluetoothInterface::getMyAddress();
    ZBRemoteBluetooth* connection = nullptr;
    ZBMemoryServer* server = nullptr;
    if (state == BluetoothInterface::kStateHost) {
        server = ZBMemoryServer::create();
        connection = ZBRemoteBluetooth::create();
        ZBMemoryServerReceiverAdapter* adapter = ZBMemoryServerReceiverAdapter::create();
        if (!server || !connection || !adapter) return;
        connection->setServer(server);
        connection->setRole(ZBRemoteBluetooth::kRoleHost, address);
        connection->setAdapter(adapter);
        // Only the guest admitted to the room plays the guest's seat.
        if (const BTClientInfo* guest = VekBluetoothManager::sharedBluetoothManager()->getGuest())
            connection->setGuestAddress(guest->getClientAddress()->getString());
    } else if (state == BluetoothInterface::kStateGuest) {
        connection = ZBRemoteBluetooth::create();
        if (!connection) return;
        connection->setRole(ZBRemoteBluetooth::kRoleGuest, address);
    } else {
        return;
    }
    engine::Scene* scene =
        ZBPlayLayer::createSceneWithRemote(connection, ZBStatistics::kBluetooth, services);
    if (!scene) return;
    // Both players are "Player" on the wire: the table shows the device
    // names of the room instead.
    std::string mine = BluetoothInterface::getBluetoothName(), theirs;
    for (const BTClientInfo* member :
         VekBluetoothManager::sharedBluetoothManager()->getClientArray()) {
        if (member->getClientAddress()->getString() == address)
            mine = member->getClientName()->getString();
        else
            theirs = member->getClientName()->getString();
    }
    auto* table = scene->getChildren().empty()
                      ? nullptr
                      : dynamic_cast<ZBPlayLayer*>(scene->getChildren().at(0));
    if (table) table->setSeatNames(mine, theirs);
    if (server) scene->addChild(server);
    engine::Director::getInstance()->pushScene(scene);
}

void ZBTopLayer::returnToTitle(const ZBServices& services) {
    engine::Director* director = engine::Director::getInstance();
    while (director->getSceneStackSize() > 1) director->popScene();
    director->replaceScene(createScene(services));
}
