#include "ZBRemoteCommand.h"

#include "ZBJson.h"
#include "engine/WallClock.h"

// The order must follow the Index enum, which startCommand uses as the subscript: kBetting is 4
// and yields "bet".
const char* const ZBRemoteCommand::COMMAND[kCommandCount] = {"a_u", "s_f_c", "r_f_c", "r_c", "bet"};

namespace {
// Opens a command: "command" and "device_time", in that order.
zbjson::ObjectWriter& startCommand(zbjson::ObjectWriter& text, int index) {
    text.add("command", ZBRemoteCommand::COMMAND[index]);
    return text.add("device_time", engine::wallclock::seconds());
}
}  // namespace

std::string ZBRemoteCommand::createCommandAddUser(const std::string& userName) {
    zbjson::ObjectWriter text;
    return startCommand(text, kAddUser)
        .beginObject("params")
        .add("user_id", userName)
        .endObject()
        .finish();
}

std::string ZBRemoteCommand::createCommandStartFirstChoose() {
    zbjson::ObjectWriter text;
    return startCommand(text, kStartFirstChoose).finish();
}

std::string ZBRemoteCommand::createCommandResultFirstChoose(int32_t userIndex, int32_t selected) {
    zbjson::ObjectWriter text;
    return startCommand(text, kResultFirstChoose)
        .beginObject("params")
        .add("user_index", userIndex)
        .add("selected", selected)
        .endObject()
        .finish();
}

std::string ZBRemoteCommand::createCommandRequestCard(int32_t userIndex) {
    zbjson::ObjectWriter text;
    return startCommand(text, kRequestCard)
        .beginObject("params")
        .add("user_index", userIndex)
        .endObject()
        .finish();
}

std::string ZBRemoteCommand::createCommandBetting(int32_t userIndex, ZBBettingType type,
                                                  int32_t coin) {
    zbjson::ObjectWriter text;
    // The action travels as the enum's number, so renumbering ZBBettingType changes the message
    // format.
    return startCommand(text, kBetting)
        .beginObject("params")
        .add("user_index", userIndex)
        .add("action", static_cast<int32_t>(type))
        .add("coin", coin)
        .endObject()
        .finish();
}
