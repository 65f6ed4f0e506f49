#include "platform/net/NetSettings.h"

#include "platform/core/Engine.h"

namespace platform::net {

NetSettings& NetSettings::current() { return currentContext().get<NetSettings>(); }

}  // namespace platform::net
