// The movements on the play table: coins flying between the piles, the bets
// and the pot, the deal of a match's two cards, the bets sliding into the
// pot, the cards leaving, the new-cards banner and the choose-first cards
// fading. It moves what it is given on the table it was made for and decides
// nothing: which coins fly, and what follows, is the table's (ZBPlayLayer).
// Every movement is an action on the table or on the node that moves, so it
// dies with the scene.
#pragma once

#include <functional>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Action;
class Label;
class Node;
class Sprite;
}  // namespace engine

class ZBCard;
class ZBSound;

class ZBMatchAnimations {
  public:
    // Seconds.
    static constexpr double kCoinInterval = 0.05;   // between two coins of one movement
    static constexpr float kCoinFlight = 0.2f;      // pile to bet, pot to pile
    static constexpr float kPenaltyFlight = 0.4f;   // pile to pile
    static constexpr float kClearSlideTime = 0.2f;  // a dealt card off the table

    // A coin's way across the table: where it starts and lands, how long it
    // flies, and what changes as it leaves and as it lands.
    struct CoinRoute {
        engine::Vec2 from, to;
        float flight;
        std::function<void()> leave, arrive;
    };

    // table: the node everything is added to and sequences run on; not
    // owned, it outlives this object (it is its member).
    explicit ZBMatchAnimations(engine::Node* table) : table(table) {}
    // Where each coin's flight is heard; not owned, it outlives this; null
    // for silence.
    void setSound(const ZBSound* sound) { this->sound = sound; }

    // One sequence of steps run on the table.
    void run(std::vector<engine::Action*> steps);
    // Appends count repetitions of [launch a coin on the route, wait
    // kCoinInterval]; nothing for count 0 or less.
    void appendCoins(std::vector<engine::Action*>& steps, const CoinRoute& route, int count);
    void runCoins(const CoinRoute& route, int count);

    // Moves the dealt cards from where they lie to their places, the first
    // bettor's at once and the other's a little later, and turns the
    // opponent's face up; the seconds until both are down and its face
    // shows.
    float deal(ZBCard* mine, ZBCard* theirs, bool meFirst);
    // A bet's coin or label slides to the pot and fades there, then goes
    // home unseen; the pot's coin and label fade in as the bets arrive.
    void slideIntoPot(engine::Node* node, engine::Vec2 pot, engine::Vec2 home);
    void fadeInPot(engine::Node* node);
    void fadeOutPot(engine::Node* node);
    // A dealt card slides off the table and is removed.
    void slideOff(ZBCard* card);
    // The new-cards banner crosses the screen and is removed.
    void crossBanner(engine::Label* banner);
    // The choose-first pointers and cards fade out and are removed.
    void fadeOutChooseFirst(const std::vector<engine::Sprite*>& pointers,
                            const std::vector<ZBCard*>& cards);

  private:
    void launchCoin(const CoinRoute& route);

    engine::Node* table;
    const ZBSound* sound = nullptr;
};
