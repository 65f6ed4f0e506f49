/*
 * Answers whether frames wait for requests: an explicit setting wins, even false, before the
 * engine's fixed frame time counts.
 */
#include "platform/net/NetSettings.h"

#include "platform/core/Engine.h"

namespace platform::net {

bool NetSettings::settlesInFrame() const {
    if (settleInFrame) return *settleInFrame;
    return Engine::exists() && Engine::current().config().fixedFrameDelta.has_value();
}

NetSettings& NetSettings::current() { return currentContext().get<NetSettings>(); }

}  // namespace platform::net
