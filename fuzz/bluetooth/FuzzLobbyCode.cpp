// Reads arbitrary texts as received lobby codes and checks that a text
// longer than a code may be is refused, that a member list never reads a
// field that is not there, and that the members read come back field for
// field (long names cut) when written into a member list again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzFailure.h"
#include "bluetooth/BluetoothCode.h"
#include "engine/AutoreleasePool.h"
#include "engine/Utf8.h"

using zbfuzz::fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const BTLobbyMessage message = BluetoothCode::readCode(text.c_str());
    std::vector<std::string> fields;
    BluetoothCode::divideToken(text.c_str(), fields);
    if (fields.size() < 2 && message.action != kLobbyActionNone)
        fail("acted on too few fields", text);
    if (std::strlen(text.c_str()) > BluetoothCode::kMaxCodeBytes &&
        message.action != kLobbyActionNone)
        fail("acted on a code over the limit", text);
    if (message.action != kLobbyActionClientList) {
        if (!message.members.empty()) fail("members outside a member list", text);
        return 0;
    }
    if (message.members.size() != (fields.size() - 2) / 4) fail("member count", text);

    engine::RefVector<BTClientInfo> room;
    for (const BTLobbyMember& member : message.members) {
        BTClientInfo* info = BTClientInfo::create();
        info->setClientName(engine::RefString::create(member.name));
        info->setClientAddress(engine::RefString::create(member.address));
        info->setClientVersion(engine::RefString::create(member.version));
        info->setType(member.type);
        room.pushBack(info);
    }
    const std::string list = BluetoothCode::makeClientList(room);
    const std::string code =
        BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList, list);
    if (code.empty()) {
        if (list.size() + 8 <= BluetoothCode::kMaxCodeBytes) fail("a short code refused", list);
    } else {
        if (code.size() > BluetoothCode::kMaxCodeBytes) fail("a code too long", code);
        const BTLobbyMessage again = BluetoothCode::readCode(code.c_str());
        if (again.members.size() != message.members.size()) fail("members lost", code);
        for (size_t i = 0; i < again.members.size(); ++i) {
            const BTLobbyMember& a = message.members[i];
            const BTLobbyMember& b = again.members[i];
            // A member list cuts long names, at a character boundary.
            const std::string listedName =
                engine::utf8::prefixBytes(a.name, BluetoothCode::kMaxListedNameBytes);
            if (listedName != b.name || a.address != b.address || a.type != b.type ||
                a.version != b.version)
                fail("a member changed", code);
        }
    }
    room.clear();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
