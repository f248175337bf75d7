// The lobby's two lists on their own, without a lobby: what they tell their
// listener when the player chooses a host, closes the host list or confirms
// a room row, and that they tell it nothing else.
#include "LobbyTestSupport.h"
#include "lobby/BTLobbyListListener.h"

namespace {

using zbtest::kMe;
using zbtest::kOther;
using zbtest::kPeer;
namespace at = zbtest::at;

class ListenerLog : public BTLobbyListListener {
  public:
    void onServerChosen(const std::string& address) override {
        heard.push_back("chosen " + address);
    }
    void onServerListClosed() override { heard.push_back("closed"); }
    void onMemberConfirmed(const std::string& address) override {
        heard.push_back("confirmed " + address);
    }
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(heard);
        return taken;
    }

  private:
    std::vector<std::string> heard;
};

class LobbyListsTest : public zbtest::LobbyTest {
  protected:
    BTPopupLayer* scenePopup() {
        engine::Scene* scene = director()->getRunningScene();
        return dynamic_cast<BTPopupLayer*>(scene->getChildByTag(BTPopupLayer::kTagPopup));
    }
    ListenerLog listener;
};

TEST_F(LobbyListsTest, TheHostListTellsItsListenerTheHostTouchedAndItsClose) {
    BTServerList found;
    found.add("First", kOther);
    found.add("Second", kPeer);
    BTServerListLayer* list = onStage(BTServerListLayer::create());
    list->setServers(&found);
    list->setListener(&listener);
    ASSERT_EQ(list->getTableView()->getNumberOfCells(), 2u);

    tap(at::kHostRow1);
    EXPECT_FALSE(list->isVisible());       // at once
    EXPECT_TRUE(listener.take().empty());  // only once the press is over
    frames(kPressFrames + 1);
    EXPECT_EQ(listener.take(), std::vector<std::string>{"chosen " + std::string(kPeer)});

    list->setVisible(true);
    pressAt(at::kHostListClose);
    EXPECT_EQ(listener.take(), std::vector<std::string>{"closed"});
    // The list says nothing to the Java side itself.
    EXPECT_TRUE(java.takeCalls().empty());

    // Without hosts or a listener it shows nothing and tells nobody.
    list->setListener(nullptr);
    list->setServers(nullptr);
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 0u);
    pressAt(at::kHostListClose);
    EXPECT_TRUE(listener.take().empty());
}

TEST_F(LobbyListsTest, TheRoomListTellsItsListenerOnlyAConfirmedMember) {
    java.javaState = 1;  // hosting
    hub()->addClient("Phone", kMe, kTagTypeServer, "1.2");
    hub()->addClient("Tab", kPeer, kTagTypeClient, "1.0");
    BTClientListLayer* list = onStage(BTClientListLayer::create());
    list->setListener(&listener);
    ASSERT_EQ(list->getTableView()->getNumberOfCells(), 2u);

    struct Case {
        engine::Vec2 button;
        const char* question;
        engine::Vec2 answer;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {at::kRoomButton1,
         "Do you really want to get rid of a player? - Tab",
         at::kPopupCancel,
         {}},
        {at::kRoomButton1,
         "Do you really want to get rid of a player? - Tab",
         at::kPopupOK,
         {"confirmed " + std::string(kPeer)}},
        {at::kRoomButton0,
         "Do you really want to close the bluetooth connection?",
         at::kPopupOK,
         {"confirmed " + std::string(kMe)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        pressAt(c.button);
        ASSERT_NE(scenePopup(), nullptr);
        EXPECT_EQ(scenePopup()->getMessageLabel()->getString(), c.question);
        pressAt(c.answer);
        EXPECT_EQ(scenePopup(), nullptr);
        EXPECT_EQ(listener.take(), c.heard);
    }
    // Acting is the listener's: the list sends nothing and closes nothing.
    EXPECT_TRUE(java.sent.empty());
    EXPECT_EQ(hub()->getClientArray().size(), 2u);
}

}  // namespace
