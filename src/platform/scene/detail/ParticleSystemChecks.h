#pragma once
// What the content check reports of authored particle systems, beyond what reading them finds
// (an unknown sprite, a backward range): settings that make an emitter show nothing or never end.

namespace platform {

class ContentChecker;

// Adds the particle systems' checks. Not thread-safe, like the checker.
void addParticleSystemChecks(ContentChecker& checker);

}  // namespace platform
