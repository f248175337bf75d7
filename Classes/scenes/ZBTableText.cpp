#include "scenes/ZBTableText.h"

#include "scenes/ZBText.h"

namespace {

std::string fill(const ZBText::Text& text) {
    return ZBText::pick(text);
}

}  // namespace

std::string ZBTableText::quitTitle() {
    return fill({"Quit the game?", "게임을 끝낼까요?"});
}

std::string ZBTableText::quitMessage() {
    return fill({"The game in progress will end.", "진행 중인 게임이 끝납니다."});
}

std::string ZBTableText::quit() {
    return fill({"Quit", "끝내기"});
}

std::string ZBTableText::keepPlaying() {
    return fill({"Continue", "계속하기"});
}
