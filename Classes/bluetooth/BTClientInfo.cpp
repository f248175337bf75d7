#include "bluetooth/BTClientInfo.h"

namespace {
engine::RefString* retained(const char* text) {
    engine::RefString* object = engine::RefString::create(text);
    object->retain();
    return object;
}
}  // namespace

BTClientInfo* BTClientInfo::create() {
    auto* info = new BTClientInfo();
    info->autorelease();
    return info;
}

BTClientInfo::BTClientInfo()
    : clientName(retained("")), clientAddress(retained("")), clientVersion(retained("1.0")) {}

BTClientInfo::~BTClientInfo() {
    clientName->release();
    clientAddress->release();
    clientVersion->release();
}

void BTClientInfo::replace(engine::RefString*& field, engine::RefString* value) {
    if (!value || value == field) return;
    value->retain();
    field->release();
    field = value;
}
