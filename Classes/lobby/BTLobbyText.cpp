#include "lobby/BTLobbyText.h"

#include "100VEK/VekUtil.h"
#include "platform/VekLanguage.h"

namespace {
// English, Korean, Russian.
using Text = VekLanguage::Text;

std::string inLanguage(const Text& text, const std::string& name = "") {
    std::string out = VekLanguage::pick(text);
    const size_t at = out.find("{name}");
    if (at != std::string::npos) out.replace(at, 6, name);
    return out;
}
}  // namespace

std::string BTLobbyText::hostLeft() {
    return inLanguage(
        {"The host has left the room", "호스트가 방을 나갔습니다", "Хост покинул комнату"});
}

std::string BTLobbyText::guestLeft(const std::string& name) {
    return inLanguage(
        {"{name} has left the room", "{name} 님이 방을 나갔습니다", "Игрок {name} покинул комнату"},
        name);
}

std::string BTLobbyText::sentAway() {
    return inLanguage({"The host sent you out of the room", "호스트가 방에서 내보냈습니다",
                       "Хост удалил вас из комнаты"});
}

std::string BTLobbyText::unnamed() {
    return inLanguage({"No name", "이름 없음", "Без имени"});
}

std::string BTLobbyText::shownName(const std::string& name) {
    return VekUtil::getShownName(name, unnamed());
}
