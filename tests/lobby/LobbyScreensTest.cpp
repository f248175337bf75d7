// What the lobby, its two lists and its popup show: every child in its
// place, with its picture and its text in the three languages.
#include "LobbyTestSupport.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemSprite.h"
#include "engine/TableViewCell.h"

namespace {

using engine::Node;
using engine::Vec2;
using zbtest::kMe;
using zbtest::kPeer;
namespace at = zbtest::at;

using LobbyScreensTest = zbtest::LobbyTest;

engine::Sprite* pictureOf(Node* node) {
    if (auto* item = dynamic_cast<engine::MenuItemSprite*>(node))
        return dynamic_cast<engine::Sprite*>(item->getNormalImage());
    return dynamic_cast<engine::Sprite*>(node);
}

engine::Label* labelOf(Node* node, int tag) {
    return node ? dynamic_cast<engine::Label*>(node->getChildByTag(tag)) : nullptr;
}

TEST_F(LobbyScreensTest, TheLobbyHasEveryChildInItsPlace) {
    BluetoothSetting* lobby = openLobby({});
    ASSERT_NE(lobby, nullptr);
    struct Child {
        int tag;
        Vec2 position;
        const char* picture;  // null for none
    };
    const Child pictures[] = {
        {0, {0, 0}, "bluetooth/bluetooth_link_back.png"},
        {1, {540, 1350}, "bluetooth/bluetooth_link_name.png"},
    };
    for (const Child& c : pictures) {
        Node* node = lobby->getChildByTag(c.tag);
        ASSERT_NE(node, nullptr) << c.tag;
        EXPECT_EQ(node->getLocalZOrder(), c.tag);
        EXPECT_EQ(node->getPosition(), c.position) << c.tag;
        EXPECT_TRUE(shows(pictureOf(node), c.picture)) << c.tag;
    }
    EXPECT_EQ(lobby->getChildByTag(0)->getAnchorPoint(), Vec2(0, 0));

    engine::EditBox* box = lobby->getNameBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 2);
    EXPECT_EQ(box->getPosition(), Vec2(540, 1350));
    EXPECT_EQ(box->getContentSize(), engine::Size(800, 250));
    EXPECT_EQ(box->getMaxLength(), 256);
    EXPECT_EQ(box->getPlaceholderFontColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(box->getFontColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(box->getDelegate(), lobby);
    EXPECT_EQ(box->getText(), "Phone");

    struct Button {
        int tag;
        Vec2 position;
        const char* picture;
        const char* text;
        bool shown;
    };
    const char* const kButton = "bluetooth/bluetooth_link_host_guest_btn.png";
    const Button buttons[] = {
        {0, {980, 1800}, "bluetooth/ap_help_end_btn.png", nullptr, true},
        {1, {540, 895}, kButton, "Host", true},
        {2, {540, 645}, kButton, "Guest", true},
        {3, {540, 250}, kButton, "Start", false},
    };
    Node* menu = lobby->getChildByTag(BluetoothSetting::kTagMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 3);
    for (const Button& b : buttons) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(b.tag));
        ASSERT_NE(item, nullptr) << b.tag;
        EXPECT_EQ(item->getPosition(), b.position) << b.tag;
        EXPECT_TRUE(shows(pictureOf(item), b.picture)) << b.tag;
        EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(item->getSelectedImage()), b.picture));
        EXPECT_EQ(item->isVisible() && item->isEnabled(), b.shown) << b.tag;
        engine::Label* label = labelOf(item, 1);
        if (!b.text) {
            EXPECT_EQ(label, nullptr);
            continue;
        }
        ASSERT_NE(label, nullptr) << b.tag;
        EXPECT_EQ(label->getString(), b.text);
        EXPECT_EQ(label->getFontSize(), 96);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(0, 0, 0, 255));
        EXPECT_EQ(label->getPosition(), Vec2(300, 120));
    }
    EXPECT_EQ(lobby->getHostMenuItem(), menu->getChildByTag(1));
    EXPECT_EQ(lobby->getGuestMenuItem(), menu->getChildByTag(2));
    EXPECT_EQ(lobby->getStartMenuItem(), menu->getChildByTag(3));

    EXPECT_EQ(lobby->getServerList()->getLocalZOrder(), 4);
    EXPECT_EQ(lobby->getClientList()->getLocalZOrder(), 5);
    engine::Label* prompt = labelOf(lobby, 6);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getString(), "Enter your name.");
    EXPECT_EQ(prompt->getFontSize(), 64);
    EXPECT_EQ(prompt->getPosition(), Vec2(540, 1500));
    std::vector<engine::Label*> labels;
    for (Node* child : lobby->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
    // The help (depth 0), the prompt, the version, the empty notice line.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->getString(),
              "If you have any problem connecting devices, please turn off and on the Bluetooth");
    EXPECT_EQ(labels[0]->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(labels[0]->getPosition(), Vec2(540, 420));
    EXPECT_EQ(labels[0]->getDimensions(), engine::Size(800, 400));
    EXPECT_EQ(labels[0]->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(labels[0]->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(labels[2]->getString(), "version 1.2");
    EXPECT_EQ(labels[2]->getTag(), 6);
    EXPECT_EQ(labels[2]->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(labels[2]->getPosition(), Vec2(160, 1770));
    EXPECT_EQ(labels[3]->getString(), "");
    EXPECT_EQ(labels[3], lobby->getNoticeLabel());
    for (engine::Label* label : labels) EXPECT_EQ(label->getFontName(), "");
}

TEST_F(LobbyScreensTest, TheTextsComeInTheThreeLanguages) {
    struct Case {
        const char* code;
        const char* host;
        const char* start;
        const char* prompt;
        const char* select;
    };
    const Case cases[] = {
        {"ko", "방 만들기", "게임 시작", "이름을 입력하세요.", "방을 선택하세요."},
        {"ru", "Владелец", "H\u0430\u0447\u0430\u0442\u044c", "Введите свое имя.",
         "Выберите владелец."},
        {"en", "Host", "Start", "Enter your name.", "Select a host."},
    };
    for (const Case& c : cases) {
        VekBluetoothManager::setLanguage(c.code);
        BluetoothSetting* lobby = openLobby({});
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(labelOf(lobby->getHostMenuItem(), 1)->getString(), c.host) << c.code;
        EXPECT_EQ(labelOf(lobby->getStartMenuItem(), 1)->getString(), c.start) << c.code;
        EXPECT_EQ(labelOf(lobby, 6)->getString(), c.prompt) << c.code;
        engine::Label* title = labelOf(lobby->getServerList(), BTServerListLayer::kTagTitle);
        EXPECT_EQ(title->getString(), c.select) << c.code;
        // The host list's title stays clear of its close button (the Russian one is long).
        Node* close = lobby->getServerList()
                          ->getChildByTag(BTServerListLayer::kTagMenu)
                          ->getChildByTag(BTServerListLayer::kTagCloseButton);
        EXPECT_LT(title->getBoundingBox().getMaxX(), close->getBoundingBox().getMinX()) << c.code;
        // Every button's text stays on its button (the Russian Guest is long).
        for (engine::MenuItem* item :
             {lobby->getHostMenuItem(), lobby->getGuestMenuItem(), lobby->getStartMenuItem()}) {
            engine::Label* label = labelOf(item, 1);
            EXPECT_EQ(label->getFontSize(), 96);
            EXPECT_LE(label->getBoundingBox().size.width, item->getContentSize().width) << c.code;
        }
        director()->reset();
    }
}

TEST_F(LobbyScreensTest, TheHostListHasEveryChildInItsPlace) {
    ASSERT_NE(openLobby({}), nullptr);
    pressAt(at::kGuest);
    hub()->discoverAvailableServer("Tablet", kPeer);
    BTServerListLayer* list = lobby()->getServerList();
    ASSERT_TRUE(list->isVisible());

    auto* panel = dynamic_cast<engine::LayerColor*>(list->getChildByTag(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getColor(), engine::Color3B(80, 80, 80));
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_EQ(panel->getContentSize(), engine::Size(900, 960));
    EXPECT_EQ(panel->getPosition(), Vec2(90, 160));
    engine::TableView* table = list->getTableView();
    EXPECT_EQ(table->getLocalZOrder(), 2);
    EXPECT_EQ(table->getViewSize(), engine::Size(866, 830));
    EXPECT_EQ(table->getPosition(), Vec2(90, 170));
    EXPECT_EQ(table->getDelegate(), list);
    engine::Label* title = labelOf(list, 3);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getFontSize(), 80);
    EXPECT_EQ(title->getTextColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(title->getPosition(), Vec2(540, 1080));
    Node* frame = list->getChildByTag(4);
    EXPECT_EQ(frame->getLocalZOrder(), 4);
    EXPECT_EQ(frame->getPosition(), Vec2(540, 640));
    EXPECT_TRUE(shows(pictureOf(frame), "bluetooth/bluetooth_link_server_back02.png"));
    Node* menu = list->getChildByTag(5);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), Vec2(950, 1080));
    EXPECT_TRUE(shows(pictureOf(menu->getChildren()[0]), "bluetooth/bluetooth_link_outbtn.png"));

    engine::TableViewCell* row = table->cellAtIndex(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getContentSize(), engine::Size(900, 186));
    engine::Label* name = labelOf(row, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Tablet");
    EXPECT_EQ(name->getFontSize(), 72);
    EXPECT_EQ(name->getPosition(), Vec2(450, 80));
    engine::Sprite* picture = nullptr;
    for (Node* child : row->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) picture = sprite;
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(shows(picture, "bluetooth/bluetooth_link_server_name.png"));
    EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(picture->getPosition(), Vec2(450, 0));
}

TEST_F(LobbyScreensTest, TheRoomListAndThePopupHaveEveryChildInTheirPlace) {
    ASSERT_NE(openLobby({}), nullptr);
    pressAt(at::kHost);
    hub()->connectedFromClient("Tab", kPeer);
    BTClientListLayer* list = lobby()->getClientList();
    engine::TableView* table = list->getTableView();
    EXPECT_EQ(table->getViewSize(), engine::Size(978, 1240));
    EXPECT_EQ(table->getPosition(), Vec2(51, 350));
    EXPECT_FALSE(table->isTouchScrollEnabled());
    for (size_t i = 0; i < 2; ++i) {
        engine::TableViewCell* row = table->cellAtIndex(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getContentSize(), engine::Size(978, 256));
        Node* picture = row->getChildByTag(0);
        EXPECT_TRUE(shows(pictureOf(picture), "bluetooth/bluetooth_link_name02.png"));
        EXPECT_EQ(picture->getPosition(), Vec2(489, 0));
        engine::Label* name = labelOf(row, 1);
        EXPECT_EQ(name->getString(), i == 0 ? "Phone" : "Tab");
        EXPECT_EQ(name->getFontSize(), 72);
        EXPECT_EQ(name->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(name->getPosition(), Vec2(70, -80));
        Node* menu = row->getChildByTag(4);
        EXPECT_EQ(menu->getLocalZOrder(), 4);
        EXPECT_EQ(menu->getPosition(), Vec2(878, 0));
        Node* button = menu->getChildByTag(1);
        EXPECT_TRUE(shows(pictureOf(button), "bluetooth/bluetooth_link_outbtn.png"));
        auto* address = dynamic_cast<engine::RefString*>(button->getUserObject());
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(address->getString(), i == 0 ? kMe : kPeer);
    }

    pressAt(at::kRoomButton1);
    BTPopupLayer* popup = this->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 9998);
    EXPECT_EQ(popup->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(popup->getOpacity(), 150);
    EXPECT_EQ(popup->getContentSize(), engine::Size(1080, 1920));
    EXPECT_TRUE(shows(pictureOf(popup->getChildByTag(0)), "bluetooth/bluetooth_link_popup.png"));
    EXPECT_EQ(popup->getChildByTag(0)->getPosition(), Vec2(540, 960));
    engine::Label* message = popup->getMessageLabel();
    EXPECT_EQ(message->getFontSize(), 64);
    EXPECT_EQ(message->getDimensions(), engine::Size(800, 600));
    EXPECT_EQ(message->getPosition(), Vec2(540, 1060));
    EXPECT_EQ(message->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(message->getVerticalAlignment(), engine::TextVAlignment::Center);
    Node* menu = popup->getChildByTag(10);
    EXPECT_EQ(menu->getLocalZOrder(), 10);
    const std::pair<const char*, Vec2> buttons[] = {{"Cancel", {770, 620}}, {"OK", {310, 620}}};
    for (int tag = 0; tag < 2; ++tag) {
        Node* button = menu->getChildByTag(tag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), buttons[tag].second);
        EXPECT_TRUE(shows(pictureOf(button), "bluetooth/bluetooth_link_popup_btn.png"));
        engine::Label* label = labelOf(button, 1);
        EXPECT_EQ(label->getString(), buttons[tag].first);
        EXPECT_EQ(label->getFontSize(), 64);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(0, 0, 0, 255));
        EXPECT_EQ(label->getPosition(), Vec2(190, 80));
    }
}

TEST_F(LobbyScreensTest, APopupWithoutADelegateClosesOnEitherButton) {
    ASSERT_NE(openLobby({}), nullptr);
    for (Vec2 button : {at::kPopupOK, at::kPopupCancel}) {
        BTPopupLayer::show(lobby(), nullptr, "?", nullptr);
        ASSERT_NE(popup(), nullptr);
        pressAt(button);
        EXPECT_EQ(popup(), nullptr);
    }
    EXPECT_TRUE(java.sent.empty());
}

}  // namespace
