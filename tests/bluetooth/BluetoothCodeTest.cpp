/*
 * Pins down the text form of the lobby's Bluetooth messages, written and read. makeCode joins a
 * type, a code and a body with "|", divideToken splits such a text again, and readCode turns it
 * into an action with a member list, which isForState then matches to a role. The first tests work
 * on literal texts alone. The ones on the fixture fill the hub's client array, write it with
 * makeClientList and compare what readCode gets back.
 */
#include "BluetoothTestSupport.h"
#include "bluetooth/BluetoothCode.h"
#include "bluetooth/BluetoothInterface.h"

using zbtest::BluetoothTest;
using Fields = std::vector<std::string>;

namespace {
// divideToken appends to the vector it is handed, so a fresh one for each call holds the fields of
// this text alone.
Fields fieldsOf(const char* text) {
    Fields fields;
    BluetoothCode::divideToken(text, fields);
    return fields;
}

// Flattens the members into one string so that a whole list is compared at once; the brackets and
// commas keep an empty name visible, as in "[,H1,0,1.2]".
std::string membersText(const BTLobbyMessage& message) {
    std::string text;
    for (const BTLobbyMember& m : message.members)
        text +=
            "[" + m.name + "," + m.address + "," + std::to_string(m.type) + "," + m.version + "]";
    return text;
}
}  // namespace

TEST(BluetoothCodeTest, MakeCodeJoinsTheThreeFields) {
    EXPECT_EQ(BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeReady, " "),
              "10|1002| ");
    EXPECT_EQ(BluetoothCode::makeCode(kTagBluetoothCommandTypeBanish, kTagBluetoothCodeBanish, " "),
              "15|1001| ");
    // An empty body still leaves the second separator in place, so the text ends in "|".
    EXPECT_EQ(
        BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList, ""),
        "10|1000|");
}

TEST(BluetoothCodeTest, ACodeLongerThan1023BytesIsRefused) {
    const std::string header = "10|1000|";
    // The header takes 8 bytes, so this body fills the limit to the last byte.
    const std::string fits(BluetoothCode::kMaxCodeBytes - header.size(), 'x');
    EXPECT_EQ(
        BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList, fits),
        header + fits);
    // One byte more gives an empty string rather than a shortened text, and that is how a caller
    // learns of the refusal.
    EXPECT_EQ(BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList,
                                      fits + "x"),
              "");
}

TEST(BluetoothCodeTest, DivideTokenKeepsEmptyFieldsExceptAfterTheLastSeparator) {
    // A separator closes the field before it, and what follows the last one counts only if it is
    // not empty. So "a|b|" gives two fields, "|" gives one empty field and "" gives none.
    const std::pair<const char*, Fields> cases[] = {
        {"10|1002| ", {"10", "1002", " "}},
        {"a||b", {"a", "", "b"}},
        {"a|b|", {"a", "b"}},
        {"|a", {"", "a"}},
        {"abc", {"abc"}},
        {"|", {""}},
        {"", {}},
    };
    for (const auto& [text, fields] : cases) EXPECT_EQ(fieldsOf(text), fields) << text;
    EXPECT_EQ(fieldsOf(nullptr), Fields{});
    // Entries already in the vector stay in front of the new ones.
    Fields appended = {"kept"};
    BluetoothCode::divideToken("x", appended);
    EXPECT_EQ(appended, (Fields{"kept", "x"}));
}

// Only the five messages of the exchanges count, each number exactly as
// makeCode writes it; a receiver acts on them only in the role the exchange
// gives it.
TEST(BluetoothCodeTest, OnlyTheMessagesOfTheExchangesAreRead) {
    // Type and code count as a pair: 1002 after 10 is the ready question, after 13 the
    // confirmation, and after 14 nothing.
    const std::pair<const char*, kTagLobbyAction> cases[] = {
        {"15|1001| ", kLobbyActionBanish},
        {"10|1000|", kLobbyActionClientList},
        {"10|1002| ", kLobbyActionAnswerReady},
        {"13|1002| ", kLobbyActionConfirmStart},
        {"14|1003| ", kLobbyActionStart},
        {"15|9| ", kLobbyActionNone},  // a send-away is (15, 1001)
        {"15|1000|a|b|0|1.2|", kLobbyActionNone},
        {"13|1000|", kLobbyActionNone},  // a member list comes from the host
        {"14|1002| ", kLobbyActionNone},
        {"10|1003| ", kLobbyActionNone},
        {"10|1001| ", kLobbyActionNone},
        {"10|4| ", kLobbyActionNone},
        {"x|1002| ", kLobbyActionNone},
        {"10|y| ", kLobbyActionNone},
        {" 10|1002| ", kLobbyActionNone},  // not exactly a number
        {"+10|1002| ", kLobbyActionNone},
        {"010|1002| ", kLobbyActionNone},
        {"10|1002abc", kLobbyActionNone},
        {"99999999999999|1002", kLobbyActionNone},
        {"10|99999999999999999999", kLobbyActionNone},
        {"10", kLobbyActionNone},  // fewer than two fields
        {"{\"server_code\":2}", kLobbyActionNone},
        {"", kLobbyActionNone},
    };
    for (const auto& [text, action] : cases)
        EXPECT_EQ(BluetoothCode::readCode(text).action, action) << text;
    EXPECT_EQ(BluetoothCode::readCode(nullptr).action, kLobbyActionNone);

    constexpr int kHost = BluetoothInterface::kStateHost, kGuest = BluetoothInterface::kStateGuest,
                  kNone = BluetoothInterface::kStateNone;
    // These four come from the host, so they are valid only for a guest. The confirmation goes the
    // other way and is valid only for the host.
    const kTagLobbyAction fromHost[] = {kLobbyActionBanish, kLobbyActionClientList,
                                        kLobbyActionAnswerReady, kLobbyActionStart};
    for (kTagLobbyAction action : fromHost) {
        EXPECT_TRUE(BluetoothCode::isForState(action, kGuest)) << action;
        EXPECT_FALSE(BluetoothCode::isForState(action, kHost)) << action;
        EXPECT_FALSE(BluetoothCode::isForState(action, kNone)) << action;
    }
    EXPECT_TRUE(BluetoothCode::isForState(kLobbyActionConfirmStart, kHost));
    EXPECT_FALSE(BluetoothCode::isForState(kLobbyActionConfirmStart, kGuest));
    EXPECT_FALSE(BluetoothCode::isForState(kLobbyActionConfirmStart, kNone));
    for (int state : {kHost, kGuest, kNone})
        EXPECT_FALSE(BluetoothCode::isForState(kLobbyActionNone, state));
}

TEST(BluetoothCodeTest, MemberListsReadOnlyCompleteGroupsOfFour) {
    // The fields after the two numbers are taken in fours: name, address, type, version. In the
    // third row six fields follow, so one member is read and the last two are dropped. A type that
    // is no number, like "x", reads as 0.
    const std::pair<const char*, std::string> cases[] = {
        {"10|1000|Host|H1|0|1.2|Tab|G1|1|1.0|", "[Host,H1,0,1.2][Tab,G1,1,1.0]"},
        {"10|1000||H1|0|1.2|", "[,H1,0,1.2]"},                 // empty name stays aligned
        {"10|1000|Host|H1|0|1.2|Tab|G1|", "[Host,H1,0,1.2]"},  // incomplete group dropped
        {"10|1000|Host|H1|0", ""},
        {"10|1000| ", ""},
        {"10|1000|a|b|x|v|", "[a,b,0,v]"},
    };
    for (const auto& [text, members] : cases) {
        const BTLobbyMessage message = BluetoothCode::readCode(text);
        // The action stays a client list even when no group is complete, so a receiver has to
        // expect an empty member list.
        EXPECT_EQ(message.action, kLobbyActionClientList) << text;
        EXPECT_EQ(membersText(message), members) << text;
    }
}

TEST(BluetoothCodeTest, AReceivedCodeOverTheLimitIsRefused) {
    // Members of four empty fields: the most a text of that size can list.
    const auto listOf = [](size_t bytes) {
        // Each group adds 4 bytes to the 8 of the header. For 1023 bytes that makes 253 groups, or
        // 1020 bytes, and three "x" fill the rest without completing another member.
        std::string text = "10|1000|";
        while (text.size() + 4 <= bytes) text += "||||";
        return text + std::string(bytes - text.size(), 'x');
    };
    const BTLobbyMessage longest = BluetoothCode::readCode(listOf(1023).c_str());
    EXPECT_EQ(longest.action, kLobbyActionClientList);
    EXPECT_EQ(longest.members.size(), (1023u - 8) / 4);
    // 1024 is the first size over the limit. The text is refused whole, not read up to the limit,
    // so no members come out either.
    for (size_t bytes : {1024u, 65536u}) {
        const BTLobbyMessage refused = BluetoothCode::readCode(listOf(bytes).c_str());
        EXPECT_EQ(refused.action, kLobbyActionNone) << bytes;
        EXPECT_TRUE(refused.members.empty()) << bytes;
    }
    // The limit covers the whole text whatever its kind: a banish with an overlong body is no
    // banish.
    EXPECT_EQ(BluetoothCode::readCode(("15|1001|" + std::string(2000, ' ')).c_str()).action,
              kLobbyActionNone);
}

using BluetoothCodeListTest = BluetoothTest;

TEST_F(BluetoothCodeListTest, TheRoomListIsWrittenAndReadBackFieldForField) {
    EXPECT_EQ(BluetoothCode::makeClientList(hub()->getClientArray()), "");
    // A separator inside a name or an address is written as "/", since a stray "|" would shift
    // every field after it.
    hub()->addClient("Ho|st", "H|1", kTagTypeServer, "1.2");
    hub()->addClient("", "G1", kTagTypeClient, "1.0");
    const std::string list = BluetoothCode::makeClientList(hub()->getClientArray());
    EXPECT_EQ(list, "Ho/st|H/1|0|1.2||G1|1|1.0|");
    const std::string code =
        BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList, list);
    // Two numbers and two members of four fields make 10; the closing "|" adds none.
    EXPECT_EQ(fieldsOf(code.c_str()).size(), 10u);
    EXPECT_EQ(membersText(BluetoothCode::readCode(code.c_str())), "[Ho/st,H/1,0,1.2][,G1,1,1.0]");
}

TEST_F(BluetoothCodeListTest, LongNamesAreCutSoThatARoomOfTwoAlwaysFits) {
    // 300 three-byte characters each: cut between characters, not inside one.
    std::string longName;
    // Each character is 3 bytes in UTF-8, so the name has 900 bytes, far more than two members
    // could share in one code.
    for (int i = 0; i < 300; ++i) longName += "\xEB\xB0\xA9";  // 방
    hub()->addClient(longName, "00:11:22:33:44:55", kTagTypeServer, "1.2");
    hub()->addClient(longName, "66:77:88:99:AA:BB", kTagTypeClient, "1.0");
    const std::string code =
        BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList,
                                BluetoothCode::makeClientList(hub()->getClientArray()));
    // An empty code would pass the size check below, so a refusal is ruled out first.
    ASSERT_FALSE(code.empty());
    EXPECT_LE(code.size(), BluetoothCode::kMaxCodeBytes);
    const BTLobbyMessage read = BluetoothCode::readCode(code.c_str());
    ASSERT_EQ(read.members.size(), 2u);
    for (const BTLobbyMember& member : read.members) {
        // With 480 bytes of name, a member takes 505 bytes: 17 for the address, 1 for the type, 3
        // for the version and 4 separators. Two members and the header come to 1018, within 1023.
        EXPECT_EQ(member.name.size(), 480u);  // 160 whole characters
        EXPECT_EQ(member.name, longName.substr(0, 480));
    }
}

TEST_F(BluetoothCodeListTest, ARefusedCodeIsNotSent) {
    // Unlike a name, the address is not cut to fit, so makeCode refuses the list and the send gets
    // an empty text.
    hub()->addClient("Host", std::string(1100, 'a'), kTagTypeServer, "1.2");
    BluetoothInterface::sendToAllBTMessage(
        BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList,
                                BluetoothCode::makeClientList(hub()->getClientArray())));
    EXPECT_TRUE(java.sent.empty());
}
