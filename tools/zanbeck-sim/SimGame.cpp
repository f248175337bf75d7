#include "SimGame.h"

#include "SimChallenger.h"

#include <cmath>
#include <cstring>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/ZBCardType.h"
#include "game/ZBGameTypes.h"
#include "player/ZBAIBasic.h"
#include "player/ZBAIExpert.h"
#include "player/ZBAINormal.h"
#include "player/ZBServerMessage.h"
#include "player/ZBTableMirror.h"
#include "remote/ZBLocalGame.h"

namespace zbsim {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The server writes "server_code" first, so the kind of one of its messages
// shows in the first bytes without parsing the text.
std::string prefixOf(ZBServerCode code) {
    // The closing comma keeps one code from matching a longer one: the prefix for 1 does not match
    // a text with code 12.
    return "{\"server_code\":" + std::to_string(code) + ",";
}
const std::string kMatchResultPrefix = prefixOf(kServerCodeMatchResult);
const std::string kFinishPrefix = prefixOf(kServerCodeFinish);

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

ZBAIBasic* createPlayer(Strategy strategy, ZBOpponentMemory* memory) {
    ZBAIBasic* player = nullptr;
    if (strategy == Strategy::kBasic)
        player = ZBAIBasic::create();
    else if (strategy == Strategy::kExpert)
        player = ZBAIExpert::create();
    else if (strategy == Strategy::kChallenger)
        player = SimChallenger::create();
    else
        player = ZBAINormal::create();
    if (player) player->setOpponentMemory(memory);
    return player;
}
}  // namespace

GameResult SimGame::play(Strategy first, Strategy second, Clock clock, Listener listener,
                         ZBOpponentMemory* memory) {
    SimGame game(std::move(listener), memory);
    return game.run(first, second, clock);
}

GameResult SimGame::run(Strategy first, Strategy second, Clock clock) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    ZBLocalGame game;
    const Strategy strategies[2] = {first, second};
    for (int user = 0; user < 2; ++user) {
        // Only a watched game passes its texts through a listener.
        SimConnection::Listener shown;
        if (listener) {
            shown = [this, user](TextKind kind, const std::string& text) {
                listener(user, kind, text);
            };
        }
        game.seat(
            createPlayer(strategies[user], memory),
            SimConnection::create(game.getServer(), std::move(shown), user == 0 ? this : nullptr));
    }
    game.addTo(scene);
    director->runWithScene(scene);
    director->mainLoop(0);  // on stage: the pending steps start counting

    while (!finished && result.seconds < kMaxGameSeconds) {
        const double dt = clock == Clock::kFrames ? kFrameSeconds : director->getTimeToNextEvent();
        if (!std::isfinite(dt)) break;  // nothing pending: the game cannot go on
        director->mainLoop(static_cast<float>(dt));
        result.seconds += dt;
    }
    director->popScene();
    director->mainLoop(0);  // the scene leaves and frees server, players, connections
    return result;
}

void SimGame::onMessage(const std::string& text) {
    if (startsWith(text, kMatchResultPrefix)) {
        ++result.matches;
        lastMatchResult = text;
    } else if (startsWith(text, kFinishPrefix)) {
        finish(text);
    }
}

void SimGame::finish(const std::string& finishMessage) {
    finished = true;
    // The end as user 0's side reads it: the winner from the finish, how the
    // last match ended from its result.
    ZBTableMirror table(0, ZBTableMirror::Source::kTrusted);
    for (std::string text : {lastMatchResult, finishMessage}) {
        ZBServerMessage message;
        ZBTableMirror::Update update;
        if (message.read(text) && table.decode(message, update)) table.apply(update);
    }
    result.winner = table.getSeats().winUser;
    const int32_t folder = table.getLastMatch().folder;
    if (folder != 0 && folder != 1) {
        result.end = GameEnd::kShowdown;
        return;
    }
    switch (ZBTable::foldKind(ZBCardRank::getCardNum(table.getGameInfo().cardOf(folder)))) {
        case ZBTable::FoldKind::kAce:
            result.end = GameEnd::kAceFold;
            break;
        case ZBTable::FoldKind::kJoker:
            result.end = GameEnd::kJokerFold;
            break;
        case ZBTable::FoldKind::kPlain:
            result.end = GameEnd::kFold;
            break;
    }
}

}  // namespace zbsim
