#include "lobby/BTButtonPress.h"

#include "engine/Action.h"
#include "engine/Node.h"

bool BTButtonPress::run(engine::Node* button, engine::Node* clock, std::function<void()> action) {
    if (!button || !clock || isPending(clock)) return false;
    button->setScale(kPressedScale);
    button->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
    engine::Action* pending = engine::Sequence::create(
        {engine::Delay::create(kGrowSeconds), engine::Call::create(std::move(action))});
    pending->setTag(kPendingActionTag);
    clock->runAction(pending);
    return true;
}

bool BTButtonPress::isPending(const engine::Node* clock) {
    return clock && clock->getActionByTag(kPendingActionTag) != nullptr;
}
