#include "bluetooth/BluetoothCode.h"

#include <climits>
#include <cstring>

#include "bluetooth/BluetoothInterface.h"
#include "engine/SplitText.h"
#include "engine/Utf8.h"

namespace {
// Fields of one member in a member list, and the header fields before them.
constexpr size_t kMemberFields = 4;
constexpr size_t kHeaderFields = 2;

// The leading decimal number of a field, read like the C library's atoi
// (spaces, then an optional sign, then digits) but clamped instead of
// overflowing; 0 when the field starts with no digits.
int readNumber(const std::string& field) {
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    long long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Whether the field is exactly the number as makeCode writes it.
bool isExactly(const std::string& field, int number) {
    return field == std::to_string(number);
}

void appendField(std::string& list, const std::string& text) {
    for (char c : text)
        list += c == BluetoothCode::kSeparator ? BluetoothCode::kSeparatorReplacement : c;
    list += BluetoothCode::kSeparator;
}
}  // namespace

std::string BluetoothCode::makeCode(kTagBluetoothCommandType type, kTagBluetoothCode code,
                                    std::string payload) {
    std::string text = std::to_string(static_cast<int>(type));
    text += kSeparator;
    text += std::to_string(static_cast<int>(code));
    text += kSeparator;
    if (text.size() + payload.size() > kMaxCodeBytes) return std::string();
    text += payload;
    return text;
}

void BluetoothCode::divideToken(const char* text, std::vector<std::string>& tokens) {
    if (!text) return;
    for (std::string& field : engine::splitText(text, kSeparator))
        tokens.push_back(std::move(field));
}

std::string BluetoothCode::makeClientList(const engine::RefVector<BTClientInfo>& members) {
    std::string list;
    for (const BTClientInfo* member : members) {
        appendField(list, engine::utf8::prefixBytes(member->getClientName()->getString(),
                                                    kMaxListedNameBytes));
        appendField(list, member->getClientAddress()->getString());
        appendField(list, std::to_string(static_cast<int>(member->getType())));
        appendField(list, member->getClientVersion()->getString());
    }
    return list;
}

BTLobbyMessage BluetoothCode::readCode(const char* text) {
    // The messages of the exchanges, and what each asks of the receiver.
    struct Known {
        kTagBluetoothCommandType type;
        kTagBluetoothCode code;
        kTagLobbyAction action;
    };
    static constexpr Known kKnown[] = {
        {kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList, kLobbyActionClientList},
        {kTagBluetoothCommandTypeRequest, kTagBluetoothCodeReady, kLobbyActionAnswerReady},
        {kTagBluetoothCommandTypeResponse, kTagBluetoothCodeReady, kLobbyActionConfirmStart},
        {kTagBluetoothCommandTypeConfirm, kTagBluetoothCodeStart, kLobbyActionStart},
        {kTagBluetoothCommandTypeBanish, kTagBluetoothCodeBanish, kLobbyActionBanish},
    };
    BTLobbyMessage message;
    // Refused like a code too long to send: so a member list holds at most
    // a few hundred members, and reading one stays cheap.
    if (!text || ::strnlen(text, kMaxCodeBytes + 1) > kMaxCodeBytes) return message;
    std::vector<std::string> fields;
    divideToken(text, fields);
    if (fields.size() < kHeaderFields) return message;
    for (const Known& known : kKnown) {
        if (isExactly(fields[0], known.type) && isExactly(fields[1], known.code))
            message.action = known.action;
    }
    if (message.action != kLobbyActionClientList) return message;
    for (size_t i = kHeaderFields; i + kMemberFields <= fields.size(); i += kMemberFields) {
        BTLobbyMember member;
        member.name = fields[i];
        member.address = fields[i + 1];
        member.type = static_cast<kTagType>(readNumber(fields[i + 2]));
        member.version = fields[i + 3];
        message.members.push_back(std::move(member));
    }
    return message;
}

bool BluetoothCode::isForState(kTagLobbyAction action, int btState) {
    if (action == kLobbyActionNone) return false;
    if (btState == BluetoothInterface::kStateHost) return action == kLobbyActionConfirmStart;
    if (btState == BluetoothInterface::kStateGuest) return action != kLobbyActionConfirmStart;
    return false;
}
