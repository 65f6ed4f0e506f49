#pragma once
// The form of a component type's content check, for the class that declares one beside its
// fields:
//
//   static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
//                            const platform::ContentChecker& checker);
//
// The registry finds it when the type is registered (TypeRegistry::add<C>), and `magazine --check`
// runs it on every authored component of that exact type, after every file has been read. A
// subclass has its base's check unless it declares its own. A check that a higher layer adds to
// a type it does not own goes through TypeRegistry::addContentCheck<C>.

#include <functional>

namespace platform {

struct CheckedComponent;
class ContentReport;
class ContentChecker;

using ContentCheck = std::function<void(const CheckedComponent&, ContentReport&, const ContentChecker&)>;

}  // namespace platform
