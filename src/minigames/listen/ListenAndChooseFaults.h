#pragma once
// The faults that make a listen-and-choose game unplayable, worded once: `magazine --check`
// reports them with file, object and field, and a game that meets one at run time logs the same
// words (with its object and field) and does not start.

#include <cstddef>
#include <string>

namespace ListenAndChooseFaults {

// Answer objects and variants must match one to one (every variant on screen once).
std::string answersForVariants(std::size_t answers, std::size_t variants);
// A game that deals anew each round needs at least one answer and no more answers than variants.
std::string dealtAnswersForVariants(std::size_t answers, std::size_t variants);
// No answers (or no variants) at all: nothing can be asked.
std::string nothingToAsk();
std::string missingNameClip(std::size_t variant, std::size_t clips);
std::string relistenWithoutLooks(std::size_t children);
std::string noRelistenButton();
// Answer `answer` shows other pictures than answer 0: `detail` says which.
std::string variantsDiffer(std::size_t answer, const std::string& detail);
std::string notASequence();
std::string noObject();
std::string noCollider();
std::string noStars();
std::string timeMachinesForAnswers(std::size_t machines, std::size_t answers);
std::string levelIsNoScene(const std::string& level);

}  // namespace ListenAndChooseFaults
