#include "bluetooth/ZBMemoryServerReceiverAdapter.h"

#include "bluetooth/BluetoothInterface.h"

ZBMemoryServerReceiverAdapter* ZBMemoryServerReceiverAdapter::create() {
    auto* adapter = new ZBMemoryServerReceiverAdapter();
    adapter->autorelease();
    return adapter;
}

void ZBMemoryServerReceiverAdapter::receiveFromServer(std::string message) {
    BluetoothInterface::sendToAllBTMessage(message);
}
