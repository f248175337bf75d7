#include "PairingWindow.h"

#include "100VEK/VEKMenuItem.h"
#include "DesktopRadio.h"
#include "QuitConfirmation.h"
#include "ScreenControls.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "lobby/BluetoothSetting.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBText.h"
#include "scenes/ZBWindowLayer.h"

namespace {
const engine::Size kSize(900, 800);                  // as the end window
const engine::Vec2 kPosition(540 - 450, 960 - 400);  // centred
constexpr float kButtonOffset = 210;                 // each button's centre from the middle
constexpr int kButtonFontSize = 56;
static_assert(PairingWindow::kTagCancel == QuitConfirmation::kTagKeepPlaying,
              "Escape presses a window's second button by this tag");

// Where the window goes: over the lobby, or whatever runs.
engine::Node* parentForWindow() {
    if (BluetoothSetting* lobby = ScreenControls::lobby()) return lobby;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene;
}

std::string replaced(std::string text, const std::string& key, const std::string& value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}
}  // namespace

PairingWindow::~PairingWindow() {
    close();
}

std::string PairingWindow::title(const std::string& name) {
    return replaced(ZBText::pick({"Pair with {name}?", "{name}와(과) 페어링할까요?"}), "{name}",
                    name);
}

std::string PairingWindow::message(const std::string& code) {
    return replaced(ZBText::pick({"Code {code}\nPair only if the other screen shows the same code.",
                                  "코드 {code}\n다른 화면에 같은 코드가 보일 때만 페어링하세요."}),
                    "{code}", code);
}

std::string PairingWindow::ended(Outcome outcome) {
    switch (outcome) {
        case Outcome::kRefusedThere:
            return ZBText::pick(
                {"The other device refused the pairing.", "상대 기기가 페어링을 거절했습니다."});
        case Outcome::kTimedOut:
            return ZBText::pick({"No answer in time: the pairing was cancelled.",
                                 "시간 안에 응답이 없어 페어링이 취소되었습니다."});
        case Outcome::kLost:
            return ZBText::pick({"The connection was lost before the pairing.",
                                 "페어링 전에 연결이 끊어졌습니다."});
        case Outcome::kPaired:
        case Outcome::kRefusedHere:
            break;
    }
    return std::string();
}

void PairingWindow::askToPair(unsigned request, const std::string& name, const std::string& code) {
    close();
    engine::Node* parent = parentForWindow();
    ZBWindowLayer* window = parent ? ZBWindowLayer::create() : nullptr;
    if (!window) {
        radio_.answerPairing(request, false);  // nowhere to ask: no pairing
        return;
    }
    request_ = request;
    window_ = window;
    window_->retain();
    window_->setContentSize(kSize);
    window_->setPosition(kPosition);
    window_->setTitle(title(name));
    window_->setMessage(message(code));
    window_->setButtonText(ZBText::pick({"Pair", "페어링"}));
    window_->setButtonFunc([this] { answer(true); });
    // Cancel on the left, Pair on the right.
    VEKMenuItem* pair = window_->getButton();
    const engine::Vec2 middle = pair->getPosition();
    pair->setPosition(middle + engine::Vec2(kButtonOffset, 0));
    VEKMenuItem* cancel = VEKMenuItem::createMenuItem(
        ZBText::pick({"Cancel", "취소"}), kButtonFontSize, ZBResource::IMAGE(kImageButtonShort),
        [this](engine::Ref*) { answer(false); });
    cancel->setTag(kTagCancel);
    cancel->setPosition(middle - engine::Vec2(kButtonOffset, 0));
    pair->getParent()->addChild(cancel);
    parent->addChild(window_, ZBWindowLayer::kZOrder);
}

void PairingWindow::answer(bool yes) {
    const unsigned request = request_;
    if (request == 0) {
        close();  // the OK of a message
        return;
    }
    if (yes) {
        // Waiting for the other player: the window stays, without buttons.
        window_->setMessage(ZBText::pick(
            {"Waiting for the other device to confirm…", "상대 기기의 확인을 기다리는 중…"}));
        if (engine::Node* buttons = window_->getButton()->getParent()) buttons->setVisible(false);
    }
    radio_.answerPairing(request, yes);
    if (!yes) close();  // refused here: nothing more to say
}

void PairingWindow::pairingEnded(unsigned request, Outcome outcome) {
    if (request != request_) return;
    request_ = 0;
    const std::string text = ended(outcome);
    if (text.empty() || !window_) {
        close();
        return;
    }
    // Said in the window until its one button, now OK, is pressed.
    window_->setMessage(text);
    if (engine::Node* buttons = window_->getButton()->getParent()) {
        buttons->setVisible(true);
        if (engine::Node* cancel = buttons->getChildByTag(kTagCancel)) cancel->removeFromParent();
    }
    window_->getButton()->setPosition(window_->getButton()->getPosition() -
                                      engine::Vec2(kButtonOffset, 0));
    window_->setButtonText(ZBText::pick({"OK", "확인"}));
}

void PairingWindow::close() {
    if (!window_) return;
    window_->removeFromParent();
    // Let go at the end of the frame: this may run in one of its buttons.
    window_->autorelease();
    window_ = nullptr;
    request_ = 0;
}
