// One game on this device: a server and the local connections of its
// players, wired in one place for the title screen, the simulator and the
// tests. The server and the computer players are nodes: addTo puts them on
// the scene that runs the game, which keeps them from then on, so that their
// delayed steps run while it runs and go with it.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "remote/ZBRemoteAI.h"

class ZBMemoryServer;

class ZBLocalGame {
  public:
    // A new server, held until the game is destroyed; getServer() is null
    // when it cannot be made, and then nothing joins.
    ZBLocalGame();
    // Lets go of the server and the players; whatever a scene took stays
    // with the scene.
    ~ZBLocalGame();
    ZBLocalGame(const ZBLocalGame&) = delete;
    ZBLocalGame& operator=(const ZBLocalGame&) = delete;

    ZBMemoryServer* getServer() const { return server; }

    // A new local connection to the server, auto-released; null without a
    // server. Whoever sends through it joins with its own add-user command.
    ZBRemoteAI* connect();
    // Points a connection made elsewhere (a watched one, say) at the server;
    // returns it, or null without a server.
    ZBRemoteAI* connect(ZBRemoteAI* connection);

    // Seats a computer player (a node with setRemote, as ZBAIBasic): it
    // takes the connection, a new one when none is given, and joins at
    // once, so the first seated is user 0. The player is held until addTo.
    // Returns it, or null when there is no player or no server.
    template <class Computer>
    Computer* seat(Computer* computer, ZBRemoteAI* connection = nullptr) {
        if (!computer || !server) return nullptr;
        hold(computer);
        computer->setRemote(connection ? connect(connection) : connect());
        return computer;
    }

    // Adds the server, then the seated players in their order, to scene.
    void addTo(engine::Node* scene);

  private:
    void hold(engine::Node* player);

    ZBMemoryServer* server = nullptr;
    std::vector<engine::Node*> players;
};
