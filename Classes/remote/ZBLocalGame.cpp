#include "ZBLocalGame.h"

#include "game/ZBMemoryServer.h"

ZBLocalGame::ZBLocalGame() : server(ZBMemoryServer::create()) {
    if (server) server->retain();
}

ZBLocalGame::~ZBLocalGame() {
    for (engine::Node* player : players) player->release();
    if (server) server->release();
}

ZBRemoteAI* ZBLocalGame::connect() {
    return server ? connect(ZBRemoteAI::create()) : nullptr;
}

ZBRemoteAI* ZBLocalGame::connect(ZBRemoteAI* connection) {
    if (!server || !connection) return nullptr;
    connection->setServer(server);
    return connection;
}

void ZBLocalGame::addTo(engine::Node* scene) {
    if (!scene) return;
    if (server) scene->addChild(server);
    for (engine::Node* player : players) scene->addChild(player);
}

void ZBLocalGame::hold(engine::Node* player) {
    player->retain();
    players.push_back(player);
}
