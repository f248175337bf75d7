#include "bluetooth/BluetoothCode.h"

#include <climits>
#include <cstring>

#include "100VEK/VekUtil.h"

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
    for (std::string& field : VekUtil::divideToken(text, std::string(1, kSeparator)))
        tokens.push_back(std::move(field));
}

std::string BluetoothCode::makeClientList(const engine::RefVector<BTClientInfo>& members) {
    std::string list;
    for (const BTClientInfo* member : members) {
        appendField(list, member->getClientName()->getString());
        appendField(list, member->getClientAddress()->getString());
        appendField(list, std::to_string(static_cast<int>(member->getType())));
        appendField(list, member->getClientVersion()->getString());
    }
    return list;
}

BTLobbyMessage BluetoothCode::readCode(const char* text) {
    BTLobbyMessage message;
    // Refused like a code too long to send: so a member list holds at most
    // a few hundred members, and reading one stays cheap.
    if (!text || ::strnlen(text, kMaxCodeBytes + 1) > kMaxCodeBytes) return message;
    std::vector<std::string> fields;
    divideToken(text, fields);
    if (fields.size() < kHeaderFields) return message;
    const int type = readNumber(fields[0]);
    const int code = readNumber(fields[1]);
    if (type == kTagBluetoothCommandTypeBanish) {
        message.action = kLobbyActionBanish;
    } else if (code == kTagBluetoothCodeClientList) {
        message.action = kLobbyActionClientList;
        for (size_t i = kHeaderFields; i + kMemberFields <= fields.size(); i += kMemberFields) {
            BTLobbyMember member;
            member.name = fields[i];
            member.address = fields[i + 1];
            member.type = static_cast<kTagType>(readNumber(fields[i + 2]));
            member.version = fields[i + 3];
            message.members.push_back(std::move(member));
        }
    } else if (code == kTagBluetoothCodeReady && type == kTagBluetoothCommandTypeRequest) {
        message.action = kLobbyActionAnswerReady;
    } else if (code == kTagBluetoothCodeReady && type == kTagBluetoothCommandTypeResponse) {
        message.action = kLobbyActionConfirmStart;
    } else if (code == kTagBluetoothCodeStart) {
        message.action = kLobbyActionStart;
    }
    return message;
}
