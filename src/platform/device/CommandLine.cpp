/*
 * Keeps the argument list in the running engine's context, where has searches it for an exact,
 * case-sensitive match.
 */
#include "platform/device/CommandLine.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

namespace {
struct CommandLineState {
    std::vector<std::string> arguments;
};
}  // namespace

void CommandLine::set(std::vector<std::string> arguments) {
    currentContext().get<CommandLineState>().arguments = std::move(arguments);
}

const std::vector<std::string>& CommandLine::arguments() {
    return currentContext().get<CommandLineState>().arguments;
}

bool CommandLine::has(std::string_view argument) {
    const auto& args = arguments();
    // Whole arguments are compared, so "--level" does not match "--level=3".
    return std::find(args.begin(), args.end(), argument) != args.end();
}

}  // namespace platform
