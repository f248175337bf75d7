// Lobby codes: the short texts two devices exchange before a game starts and
// when a host sends a guest away. A code is three fields joined by "|": the
// command type, the code and a payload (a single space when there is none).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bluetooth/BTClientInfo.h"
#include "engine/RefVector.h"

// The step of an exchange.
enum kTagBluetoothCommandType : int {
    kTagBluetoothCommandTypeRequest = 10,   // host: announces or asks
    kTagBluetoothCommandTypeResponse = 13,  // guest: answers a request
    kTagBluetoothCommandTypeConfirm = 14,   // host: confirms the answer
    kTagBluetoothCommandTypeBanish = 15,    // host: the receiving guest is sent away
};

// What a lobby code is about.
enum kTagBluetoothCode : int {
    kTagBluetoothCodeClientList = 1000,  // the room's member list is the payload
    kTagBluetoothCodeBanish = 1001,
    kTagBluetoothCodeReady = 1002,  // the host wants to start; the guest is ready
    kTagBluetoothCodeStart = 1003,
};

// What a received lobby code asks the lobby to do.
enum kTagLobbyAction : int {
    kLobbyActionNone = 0,      // nothing: not a code the lobby acts on
    kLobbyActionBanish,        // close Bluetooth and return to the first screen
    kLobbyActionClientList,    // replace the room list with the members read
    kLobbyActionAnswerReady,   // answer with (13, 1002)
    kLobbyActionConfirmStart,  // send (14, 1003), start the game, then block()
    kLobbyActionStart,         // start the game
};

// One member of a received member list.
struct BTLobbyMember {
    std::string name;
    std::string address;
    kTagType type = kTagTypeServer;
    std::string version;
};

// A received lobby code, read.
struct BTLobbyMessage {
    kTagLobbyAction action = kLobbyActionNone;
    std::vector<BTLobbyMember> members;  // for kLobbyActionClientList, in list order
};

class BluetoothCode {
  public:
    BluetoothCode() = delete;

    static constexpr char kSeparator = '|';
    // Written instead of a separator found inside a member's text, so that
    // the fields of a member list never shift.
    static constexpr char kSeparatorReplacement = '/';
    // The longest code, in bytes.
    static constexpr size_t kMaxCodeBytes = 1023;
    // A member's name is cut to this many bytes in a member list, so that a
    // list of two members always fits in one code: 8 header bytes and, per
    // member, the name, a 17-byte address, the type, a 3-byte version and
    // four separators (8 + 2 x (480 + 25) = 1018).
    static constexpr size_t kMaxListedNameBytes = 480;

    // "type|code|payload". A code that would be longer than kMaxCodeBytes is
    // refused: the result is the empty text, which is never sent.
    static std::string makeCode(kTagBluetoothCommandType type, kTagBluetoothCode code,
                                std::string payload);
    // Appends the fields of text to tokens: empty fields between separators
    // or before the first one are kept, a separator at the end yields no
    // empty last field, and an empty or null text yields none.
    static void divideToken(const char* text, std::vector<std::string>& tokens);
    // The member list payload: name, address, type and version of every
    // member in order, each followed by "|"; separators inside the texts are
    // replaced and names are cut (at a character boundary) to
    // kMaxListedNameBytes. The empty text for an empty room.
    static std::string makeClientList(const engine::RefVector<BTClientInfo>& members);
    // Reads a received text. Only the five messages of the exchanges count:
    // (10, 1000), (10, 1002), (13, 1002), (14, 1003) and (15, 1001), each
    // number written exactly (decimal digits, no sign, no leading zero).
    // Anything else, and texts longer than kMaxCodeBytes, read as
    // kLobbyActionNone. A member list keeps only its complete groups of four
    // fields.
    static BTLobbyMessage readCode(const char* text);
    // Whether a device in that Bluetooth state (BluetoothInterface's
    // numbering) acts on the message: a host only on the guest's answer to
    // its start request, a guest on everything else (all of it comes from
    // its host), a device in neither state on nothing.
    static bool isForState(kTagLobbyAction action, int btState);
};
