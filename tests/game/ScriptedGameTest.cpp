// Whole games between two scripted players over local connections: every
// message keeps the chips whole, and a seeded game is the same every time.
#include <cstdlib>

#include "ServerHarness.h"
#include "game/ZBBetLimits.h"
#include "remote/ZBLocalGame.h"
#include "remote/ZBRemoteAI.h"

namespace {
constexpr float kThinkTime = 0.5f;  // seconds a scripted player waits before acting

// Plays by chance within the bet limits, acting a little after each message
// that asks for it, and checks every message it gets.
class ScriptedPlayer : public ZBRemoteObserver {
  public:
    ScriptedPlayer(engine::Node* clock, std::vector<std::string>* log)
        : remote(ZBRemoteAI::create()), clock(clock), log(log) {
        remote->retain();
        remote->setObserver(this);
    }
    ~ScriptedPlayer() { remote->release(); }

    void onReceiveFromRemote(std::string message) override {
        log->push_back(message);
        auto ints = zbtest::intsOf(message);
        const int code = ints["server_code"];
        if (code == kServerCodeDrawCard || code == kServerCodeTurn ||
            code == kServerCodeMatchResult) {
            checkChips(ints);
            info.player1Chip = ints["player1_chip"];
            info.player2Chip = ints["player2_chip"];
            info.player1Bet = ints["player1_bet"];
            info.player2Bet = ints["player2_bet"];
            info.carriedChip = ints["carried_chip"];
        }
        switch (code) {
            case kServerCodeUserIndex:
                index = ints["user_index"];
                break;
            case kServerCodeChooseFirst:
                later([this] { pick(); });
                break;
            case kServerCodeChooseResult:
                later([this] { requestCard(); });
                break;
            case kServerCodeDrawCard:
                ++dealsSinceResult;
                if (ints["betting_player"] == index) later([this] { decide(); });
                break;
            case kServerCodeTurn:
                if (ints["action"] == 0 && ints["betting_player"] == index) {
                    later([this] { decide(); });
                }
                break;
            case kServerCodeMatchResult:
                EXPECT_EQ(dealsSinceResult, 1) << "a match settled twice or never dealt";
                dealsSinceResult = 0;
                later([this] { requestCard(); });
                break;
            case kServerCodeFinish:
                finished = true;
                clock->unschedule(key());
                break;
        }
    }

    ZBRemoteAI* remote;
    int index = -1;
    bool finished = false;

  private:
    void checkChips(std::map<std::string, int32_t>& ints) {
        for (const char* key :
             {"player1_chip", "player2_chip", "player1_bet", "player2_bet", "carried_chip"}) {
            EXPECT_GE(ints[key], 0) << key;
        }
        EXPECT_EQ(ints["player1_chip"] + ints["player2_chip"] + ints["player1_bet"] +
                      ints["player2_bet"] + ints["carried_chip"],
                  100);
    }
    std::string key() const { return "act" + std::to_string(index); }
    void later(std::function<void()> step) {
        clock->scheduleOnce(std::move(step), kThinkTime, key());
    }
    void send(const std::string& command) { remote->sendToServer(command, nullptr); }

    void pick() {
        send(ZBRemoteCommand::createCommandResultFirstChoose(index, int32_t(lrand48() % 2)));
    }
    void requestCard() { send(ZBRemoteCommand::createCommandRequestCard(index)); }
    void decide() {
        const int32_t min = ZBBetLimits::getMinBetCoin(info, index);
        const int32_t max = ZBBetLimits::getMaxBetCoin(info, index);
        const long roll = lrand48() % 40;
        if (roll < 2) {
            send(ZBRemoteCommand::createCommandBetting(index, kBettingFold, 0));
            return;
        }
        // Now and then all in, otherwise a call or a small raise.
        const int32_t top = roll == 2 ? max : std::min(max, min + 2);
        const int32_t coin = top - int32_t(lrand48() % (top - min + 1));
        send(ZBRemoteCommand::createCommandBetting(index, kBettingBet, coin));
    }

    ZBGameInfo info;
    engine::Node* clock;
    std::vector<std::string>* log;
    int dealsSinceResult = 0;
};

class ScriptedGameTest : public zbtest::EngineTest {
  protected:
    // Plays one seeded game to its end; returns every message text both
    // players got, in the order they got them.
    std::vector<std::string> play(long seed) {
        srand48(seed);
        engine::Scene* scene = startScene();
        ZBLocalGame game;
        ZBMemoryServer* server = game.getServer();
        engine::Node* clock = engine::Node::create();
        game.addTo(scene);
        scene->addChild(clock);
        std::vector<std::string> log;
        ScriptedPlayer first(clock, &log), second(clock, &log);
        for (ScriptedPlayer* p : {&first, &second}) {
            game.connect(p->remote);
            p->remote->sendToServer(ZBRemoteCommand::createCommandAddUser("P"), nullptr);
        }
        constexpr int kFrameLimit = 60 * 60 * 60 * 4;  // four hours of play
        for (int i = 0; i < kFrameLimit && !(first.finished && second.finished); ++i) frame();
        EXPECT_TRUE(first.finished && second.finished) << "seed " << seed;
        EXPECT_EQ(server->getState(), kGameStateFinish);
        const ZBGameInfo& end = server->getGameInfo();
        EXPECT_EQ(std::max(end.player1Chip, end.player2Chip), 100) << "seed " << seed;
        scene->removeAllChildren();  // nothing may reach the players once they are gone
        return log;
    }
};

uint64_t hashOf(const std::vector<std::string>& texts) {
    zbtest::TextHash hash;
    for (const std::string& text : texts) hash.add(zbtest::masked(text));
    return hash.value();
}
}  // namespace

TEST_F(ScriptedGameTest, WholeGamesKeepEveryChipAndEndWithOneWinner) {
    // The games together must pass through every way a match can end and
    // through a new stack, or the checks above proved little.
    int draws = 0, folds = 0, newStacks = 0;
    for (long seed = 1; seed <= 8; ++seed) {
        int deals = 0;
        for (const std::string& text : play(seed)) {
            auto ints = zbtest::intsOf(text);
            if (ints["server_code"] == kServerCodeMatchResult) {
                draws += ints["win_user"] == kNoUser;
                folds += ints["action"] == 1;
            } else if (ints["server_code"] == kServerCodeDrawCard && ints.count("player2")) {
                newStacks += deals++ > 0 && ints["stack_card"] == 52;
            }
        }
    }
    EXPECT_GT(draws, 0);
    EXPECT_GT(folds, 0);
    EXPECT_GT(newStacks, 0);
}

TEST_F(ScriptedGameTest, ASeededGameSendsTheSameTextsEveryTime) {
    const std::vector<std::string> log = play(2024);
    EXPECT_EQ(hashOf(log), 0x461443146fd017b8ull)
        << std::hex << hashOf(log) << " over " << std::dec << log.size() << " messages";
}
