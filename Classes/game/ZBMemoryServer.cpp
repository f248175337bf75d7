#include "ZBMemoryServer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/Action.h"
#include "engine/WallClock.h"
#include "game/ZBCardType.h"
#include "game/ZBRemoteCommand.h"

namespace {
constexpr int32_t kResultOk = 200;
constexpr int32_t kResultError = 0;

// The index of a command's name in ZBRemoteCommand::COMMAND, or -1.
int commandIndex(const char* name, size_t length) {
    static const auto lengths = [] {
        std::array<size_t, ZBRemoteCommand::kCommandCount> result{};
        for (int i = 0; i < ZBRemoteCommand::kCommandCount; ++i)
            result[size_t(i)] = std::strlen(ZBRemoteCommand::COMMAND[i]);
        return result;
    }();
    for (int i = 0; i < ZBRemoteCommand::kCommandCount; ++i) {
        const char* entry = ZBRemoteCommand::COMMAND[i];
        // The first byte tells most names apart without a call.
        if (length == lengths[size_t(i)] && length > 0 && name[0] == entry[0] &&
            std::memcmp(name, entry, length) == 0)
            return i;
    }
    return -1;
}

// A key is this literal; its length is known where it is written, so a
// short one is compared in line.
template <size_t N>
bool isKey(const char* text, rapidjson::SizeType length, const char (&key)[N]) {
    return length == N - 1 && std::memcmp(text, key, N - 1) == 0;
}

// Reads the members of a command text into a Command as RapidJSON's reader
// hands them on: the name from the top level, the parameters from one level
// into the first "params". Every value is only looked at, none kept but
// those; the checks of what is valid JSON are the handler's in front.
template <typename Command>
class CommandReader {
  public:
    explicit CommandReader(Command& out) : out_(out) {}

    bool Null() {
        if (take() == kParams) out_.params = Command::kParamsNull;
        return true;
    }
    bool Bool(bool) { return other(); }
    bool Int(int value) { return integer(value); }
    bool Uint(unsigned value) { return integer(value); }
    bool Int64(int64_t value) { return integer(value); }
    bool Uint64(uint64_t value) {
        return value <= uint64_t(std::numeric_limits<int32_t>::max()) ? integer(int64_t(value))
                                                                      : other();
    }
    bool Double(double) { return other(); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // never asked for
    bool String(const char* text, rapidjson::SizeType length, bool) {
        switch (take()) {
            case kName:
                out_.name = commandIndex(text, length);
                break;
            case kUserId:
                out_.hasUserId = true;
                out_.userId.assign(text, length);
                break;
            case kParams:
                out_.params = Command::kParamsNotObject;
                break;
            default:
                break;
        }
        return true;
    }
    bool StartObject() {
        const Slot slot = take();
        if (depth_ == 0) out_.isObject = true;
        if (slot == kParams) {
            out_.params = Command::kParamsObject;
            inParams_ = true;
        }
        ++depth_;
        return true;
    }
    bool StartArray() {
        other();
        ++depth_;
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        if (--depth_ == kTop && inParams_) inParams_ = false;
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        --depth_;
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        slot_ = kOther;
        if (depth_ == kTop && out_.isObject) {
            if (!out_.hasName && isKey(text, length, "command")) {
                out_.hasName = true;
                slot_ = kName;
            } else if (!seenParams_ && isKey(text, length, "params")) {
                seenParams_ = true;
                slot_ = kParams;
            }
        } else if (depth_ == kInParams && inParams_) {
            if (isKey(text, length, "user_id")) {
                if (!seenUserId_) slot_ = kUserId;
                seenUserId_ = true;
            } else if (isKey(text, length, "user_index")) {
                field(Command::kUserIndex);
            } else if (isKey(text, length, "selected")) {
                field(Command::kSelected);
            } else if (isKey(text, length, "action")) {
                field(Command::kAction);
            } else if (isKey(text, length, "coin")) {
                field(Command::kCoin);
            }
        }
        return true;
    }

  private:
    enum Slot { kOther, kName, kParams, kUserId, kField };  // what the next value fills
    static constexpr int kTop = 1;       // the depth of the command's own members
    static constexpr int kInParams = 2;  // the depth of the members of "params"
    // The first key of a parameter names what its value fills.
    void field(int which) {
        if (seen_[which]) return;
        seen_[which] = true;
        slot_ = kField;
        field_ = which;
    }
    Slot take() {
        const Slot slot = slot_;
        slot_ = kOther;
        return slot;
    }
    // A value no command reads: "params" that is no object, or a parameter
    // of the wrong type, counts as seen and unset.
    bool other() {
        if (take() == kParams) out_.params = Command::kParamsNotObject;
        return true;
    }
    bool integer(int64_t value) {
        const Slot slot = take();
        if (slot == kParams) out_.params = Command::kParamsNotObject;
        if (slot == kField && value >= std::numeric_limits<int32_t>::min() &&
            value <= std::numeric_limits<int32_t>::max()) {
            out_.hasInt[field_] = true;
            out_.ints[field_] = static_cast<int32_t>(value);
        }
        return true;
    }

    Command& out_;
    int depth_ = 0;
    Slot slot_ = kOther;
    int field_ = 0;
    bool inParams_ = false;
    bool seenParams_ = false;
    bool seenUserId_ = false;
    bool seen_[Command::kFieldCount] = {};
};

// The text has no varying part, so it is built on first use and handed out by reference
// afterwards.
const std::string& okReply() {
    static const std::string reply = zbjson::ObjectWriter().add("result_code", kResultOk).finish();
    return reply;
}

// Opens a server message: "server_code" and "server_time", in that order.
zbjson::ObjectWriter& startMessage(zbjson::ObjectWriter& text, ZBServerCode code) {
    text.add("server_code", static_cast<int32_t>(code));
    return text.add("server_time", engine::wallclock::seconds());
}

// The chips in hand and the bets, in the order every message lists them.
zbjson::ObjectWriter& addChips(zbjson::ObjectWriter& text, const ZBGameInfo& info) {
    return text.add("player1_chip", info.player1Chip)
        .add("player2_chip", info.player2Chip)
        .add("player1_bet", info.player1Bet)
        .add("player2_bet", info.player2Bet);
}

// The closing members of the turn and match-result messages.
std::string finishBettingMessage(zbjson::ObjectWriter& text, const ZBGameInfo& info,
                                 ZBGameState state) {
    // The action comes from gameInfo, so the caller must have set it for this message beforehand;
    // otherwise the one from the previous message would go out again.
    return text.add("betting_player", info.bettingPlayer)
        .add("action", info.action)
        .add("carried_chip", info.carriedChip)
        .add("state", static_cast<int32_t>(state))
        .finish();
}
}  // namespace

ZBMemoryServer* ZBMemoryServer::create() {
    return engine::createAutoreleased<ZBMemoryServer>();
}

bool ZBMemoryServer::init() {
    if (!Node::init()) return false;
    table = ZBTable();
    return true;
}

// --- intake -------------------------------------------------------------------

std::string ZBMemoryServer::addCommand(std::string command, ZBMemoryServerReceiver* sender) {
    // Read in one pass into a small record, the text left as it is: only an
    // error reply, which echoes the command, makes a document of it.
    Command read;
    read.text = &command;
    if (!readCommand(command, read) || !read.isObject || !read.hasName) return errorOf(command);
    switch (read.name) {
        case ZBRemoteCommand::kAddUser:
            return commandAddUser(read, sender);
        case ZBRemoteCommand::kResultFirstChoose:
            return commandChooseFirst(read, sender);
        case ZBRemoteCommand::kRequestCard:
            return commandRequestCard(read, sender);
        case ZBRemoteCommand::kBetting:
            return commandBetting(read, sender);
        default:
            // "s_f_c", unknown names and a "command" that is no string ask
            // for nothing
            return std::string();
    }
}

bool ZBMemoryServer::readCommand(const std::string& text, Command& command) {
    // Read in place from a copy in reused memory, so that the text stays as
    // it came for an error reply. Nothing read points into the copy once
    // the read is over, so a command that arrives re-entrantly may reuse it.
    scratch.assign(text);
    CommandReader<Command> members(command);
    return zbjson::readInPlace(scratch, members);
}

std::string ZBMemoryServer::errorOf(const std::string& text) {
    return error(parser.parse(text));
}

// Echoes the refused value under "value", so the sender can see which command failed; text that
// could not be parsed comes back as null.
std::string ZBMemoryServer::error(const rapidjson::Value& value) {
    return zbjson::ObjectWriter().add("result_code", kResultError).add("value", value).finish();
}

// Ties the index claimed in a command to the receiver that sent it, so one receiver cannot act for
// another. The range is checked before users is indexed, since the number comes straight from the
// message.
bool ZBMemoryServer::isSender(int32_t userIndex, const ZBMemoryServerReceiver* sender) const {
    return sender && userIndex >= 0 && static_cast<size_t>(userIndex) < users.size() &&
           users[userIndex] == sender;
}

std::string ZBMemoryServer::commandAddUser(const Command& command, ZBMemoryServerReceiver* sender) {
    // A null sender is a caller's slip: it could never be sent anything. A
    // name holding NUL would be cut short wherever it is shown.
    if (!sender || command.params != Command::kParamsObject || !command.hasUserId ||
        command.userId.find('\0') != std::string::npos) {
        return errorOf(*command.text);
    }
    sender->name = command.userId;
    users.push_back(sender);
    const int32_t userIndex = static_cast<int32_t>(users.size()) - 1;
    std::string reply =
        zbjson::ObjectWriter().add("result_code", kResultOk).add("user_index", userIndex).finish();
    sendMessageUserIndex(userIndex);
    if (users.size() == 2) {
        scheduleOnce([this] { sendMessageChooseFirst(); }, kChooseFirstDelay, "choose_first");
        createCardStack();
    }
    return reply;
}

std::string ZBMemoryServer::commandChooseFirst(const Command& command,
                                               ZBMemoryServerReceiver* sender) {
    // Once decided, and before the offer (no stack to deal from yet), a pick
    // is not expected: it is ignored whatever it holds.
    if (!table.isPickOpen()) return std::string();
    if (!command.has(Command::kUserIndex) || !command.has(Command::kSelected)) {
        return errorOf(*command.text);
    }
    const int32_t picker = command.get(Command::kUserIndex);
    const int32_t selected = command.get(Command::kSelected);
    if (selected < 0 || selected >= ZBTable::kChooseFirstCards || !isSender(picker, sender)) {
        return errorOf(*command.text);
    }
    // A user beyond the two seats only watches.
    if (table.pick(picker, selected).empty()) return std::string();
    std::string reply = zbjson::ObjectWriter()
                            .add("result_code", kResultOk)
                            .add("first_player", table.firstPlayer)
                            .finish();
    scheduleOnce(
        [this, picker, selected] { sendMessageChooseResult(picker, selected, table.firstPlayer); },
        kChooseResultDelay, "choose_result");
    return reply;
}

std::string ZBMemoryServer::commandRequestCard(const Command& command,
                                               ZBMemoryServerReceiver* sender) {
    if (!command.has(Command::kUserIndex) || !isSender(command.get(Command::kUserIndex), sender)) {
        return errorOf(*command.text);
    }
    if (!table.request(command.get(Command::kUserIndex)).empty()) {
        runAfter(kDealDelay, [this] { sendMessageDrawCard(); });
    }
    return okReply();
}

std::string ZBMemoryServer::commandBetting(const Command& command, ZBMemoryServerReceiver* sender) {
    if (!command.has(Command::kUserIndex) || !command.has(Command::kAction) ||
        !command.has(Command::kCoin) || !isSender(command.get(Command::kUserIndex), sender)) {
        return errorOf(*command.text);
    }
    const int32_t userIndex = command.get(Command::kUserIndex);
    const int32_t action = command.get(Command::kAction);
    const int32_t coin = command.get(Command::kCoin);
    // Whose turn it is is decided now; the step itself checks again.
    if (table.isTurn(userIndex)) {
        if (action == kBettingFold) {
            runAfter(kBetDelay, [this, userIndex] { sendMessageBettingFold(userIndex); });
        } else if (action == kBettingBet) {
            runAfter(kBetDelay,
                     [this, userIndex, coin] { sendMessageBettingBet(userIndex, coin); });
        }
    }
    return okReply();
}

// --- delivery -------------------------------------------------------------------

void ZBMemoryServer::sendAll(std::string message) {
    // A receiver may add a user re-entrantly: read the size before each call,
    // so that a user who joins during a delivery is handed the message too.
    for (size_t i = 0; i < users.size(); ++i) users[i]->receiveFromServer(message);
}

void ZBMemoryServer::sendOne(int32_t userIndex, std::string message) {
    // An index without a user is passed over silently.
    if (userIndex < 0 || static_cast<size_t>(userIndex) >= users.size()) return;
    users[userIndex]->receiveFromServer(std::move(message));
}

int32_t ZBMemoryServer::getCounterpart(int32_t userIndex) const {
    return ZBGameInfo::otherOf(userIndex);
}

void ZBMemoryServer::runAfter(float delay, std::function<void()> fn) {
    engine::CallAfter::runOn(this, delay, std::move(fn));
}

// --- opening --------------------------------------------------------------------

void ZBMemoryServer::sendMessageUserIndex(int32_t userIndex) {
    zbjson::ObjectWriter text;
    sendOne(userIndex,
            startMessage(text, kServerCodeUserIndex).add("user_index", userIndex).finish());
}

void ZBMemoryServer::sendMessageChooseFirst() {
    if (table.offer(lrand48).empty()) return;
    zbjson::ObjectWriter text;
    startMessage(text, kServerCodeChooseFirst).beginArray("players");
    for (size_t i = 0; i < users.size(); ++i) {
        text.beginObject().add("name", users[i]->name).add("index", static_cast<int32_t>(i));
        text.endObject();
    }
    text.endArray().add("joker", table.joker).add("state", static_cast<int32_t>(table.state));
    sendAll(text.finish());
}

void ZBMemoryServer::sendMessageChooseResult(int32_t picker, int32_t selected, int32_t first) {
    table.announceFirst();
    zbjson::ObjectWriter text;
    sendAll(startMessage(text, kServerCodeChooseResult)
                .add("user_index", picker)
                .add("selected_index", selected)
                .add("first_player", first)
                .add("state", static_cast<int32_t>(table.state))
                .finish());
}

// --- matches --------------------------------------------------------------------

void ZBMemoryServer::createCardStack() {
    table.shuffle(lrand48);
}

void ZBMemoryServer::initGameInfo() {
    table.setUpFirstMatch();
}

int32_t ZBMemoryServer::matchGame() const {
    return ZBTable::showdownWinner(table.gameInfo);  // a draw's kNoUser is 2
}

void ZBMemoryServer::nextGameSetting() {
    const ZBTable::Events events = table.nextMatch(lrand48);
    if (const ZBTable::Event* over = events.find(ZBTable::Event::kGameOver))
        sendMessageFinish(over->winner);
}

void ZBMemoryServer::sendMessageDrawCard() {
    if (table.deal().empty()) return;
    const ZBGameInfo& info = table.gameInfo;
    // Each player is shown only the opponent's card.
    std::string texts[2];
    const char* const opponentKey[2] = {"player2", "player1"};
    for (int32_t user = 0; user < 2; ++user) {
        zbjson::ObjectWriter text;
        startMessage(text, kServerCodeDrawCard)
            .add(opponentKey[user], info.cardOf(getCounterpart(user)))
            .add("stack_card", table.cardsLeft());
        texts[user] = addChips(text, info)
                          .add("betting_player", info.bettingPlayer)
                          .add("carried_chip", info.carriedChip)
                          .add("state", static_cast<int32_t>(table.state))
                          .finish();
    }
    sendOne(0, std::move(texts[0]));
    sendOne(1, std::move(texts[1]));
}

void ZBMemoryServer::sendMessageBettingBet(int32_t userIndex, int32_t coin) {
    const ZBTable::Events events = table.bet(userIndex, coin);
    if (events.empty()) return;
    sendMessageTurn(userIndex, coin);
    if (events.find(ZBTable::Event::kShowdownDue)) {
        const double delay = kShowdownDelay + kShowdownDelayPerChip * coin;
        runAfter(static_cast<float>(delay), [this] { sendMessageMatch(); });
    }
}

void ZBMemoryServer::sendMessageTurn(int32_t userIndex, int32_t coin) {
    zbjson::ObjectWriter text;
    startMessage(text, kServerCodeTurn).add("bet_coin", coin).add("bet_player", userIndex);
    sendAll(finishBettingMessage(addChips(text, table.gameInfo), table.gameInfo, table.state));
}

void ZBMemoryServer::sendMessageBettingFold(int32_t userIndex) {
    const ZBTable::Events events = table.fold(userIndex);
    if (!events.empty()) finishMatch(events[0]);
}

void ZBMemoryServer::sendMessageMatch() {
    const ZBTable::Events events = table.showdown();
    if (!events.empty()) finishMatch(events[0]);
}

void ZBMemoryServer::finishMatch(const ZBTable::Event& result) {
    // The next match is set up only once everyone has been told this one:
    // a request sent from inside the delivery belongs to no match yet.
    const ZBGameInfo& info = table.gameInfo;
    zbjson::ObjectWriter text;
    startMessage(text, kServerCodeMatchResult)
        .add("win_user", result.winner)
        .add("fold_user", result.folder)
        .add("player1", info.player1Card)
        .add("player2", info.player2Card);
    sendAll(finishBettingMessage(addChips(text, info), info, table.state));
    nextGameSetting();
}

void ZBMemoryServer::sendMessageFinish(int32_t winner) {
    zbjson::ObjectWriter text;
    sendAll(startMessage(text, kServerCodeFinish)
                .add("win_user", winner)
                .add("state", static_cast<int32_t>(table.state))
                .finish());
}
