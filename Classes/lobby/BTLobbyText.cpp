#include "lobby/BTLobbyText.h"

#include "100VEK/VekUtil.h"
#include "bluetooth/VekBluetoothManager.h"

namespace {
// Korean, Russian, English: the hub's order of languages.
struct Text {
    const char* byLanguage[3];
};

std::string inLanguage(const Text& text, const std::string& name = "") {
    const int language = VekBluetoothManager::getLanguage();
    std::string out = text.byLanguage[language >= 0 && language < 3 ? language : 2];
    const size_t at = out.find("{name}");
    if (at != std::string::npos) out.replace(at, 6, name);
    return out;
}
}  // namespace

std::string BTLobbyText::hostLeft() {
    return inLanguage(
        {{"호스트가 방을 나갔습니다", "Хост покинул комнату", "The host has left the room"}});
}

std::string BTLobbyText::guestLeft(const std::string& name) {
    return inLanguage({{"{name} 님이 방을 나갔습니다", "Игрок {name} покинул комнату",
                        "{name} has left the room"}},
                      name);
}

std::string BTLobbyText::sentAway() {
    return inLanguage({{"호스트가 방에서 내보냈습니다", "Хост удалил вас из комнаты",
                        "The host sent you out of the room"}});
}

std::string BTLobbyText::unnamed() {
    return inLanguage({{"이름 없음", "Без имени", "No name"}});
}

std::string BTLobbyText::shownName(const std::string& name) {
    return VekUtil::getShownName(name, unnamed());
}
