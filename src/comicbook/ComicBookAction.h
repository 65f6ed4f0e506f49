#pragma once
// The base of every comic-book action: one step of a slide's script.
//
// How a comic book is written in a scene file
// -------------------------------------------
// Every action is a component of its own, on a scene object of its own; the object's name is the
// action's name in the log ("Starting action:" + name), so give each a telling one. A slide is a
// `ComicBookSlide` component whose `actions` list names those objects in play order, and the
// scene's `ComicBookScene` lists the slide objects in `allSlides`:
//
//   { "id": "s1", "name": "Slide1", "components": [
//       { "type": "ComicBookSlide", "actions": ["#s1_catIn", "#s1_hello"] } ] },
//   { "id": "s1_catIn", "name": "Slide1CatIn", "parent": "#s1", "components": [
//       { "type": "MoveAction", "ActionTag": "cat walks in", "SkipGroup": 0,
//         "WaitToFinishBeforeNextAction": false, "ObjectToAnimate": "#cat", ... } ] },
//   { "id": "s1_hello", "name": "Slide1Hello", "parent": "#s1", "components": [
//       { "type": "SoundAction", "SkipGroup": 0, "audioClip": "comic/hello" } ] },
//   { "id": "book", "name": "ComicBook", "components": [
//       { "type": "ComicBookScene", "allSlides": ["#s1", "#s2"] },
//       { "type": "ComicBookJumper" } ] }
//
// "#id" takes the first action component of that object; "#id/MoveAction" names one where an
// object carries several. The fields every action has are the ones below ("ActionTag",
// "SkipGroup", "WaitToFinishBeforeNextAction", "Index"); a concrete action adds its own after
// them: its describeFields starts with `ComicBookAction::describeFields(f);`. `Index` may be left
// out: the slide sets it from the action's place in its list when the scene starts (the content
// check warns when an authored one differs from that place).
//
// Writing a concrete action: one class per file in comicbook/actions/ (namespace
// ComicBook::Actions, e.g. comicbook/actions/MoveAction.h); derive from ComicBookAction, declare
// PLATFORM_COMPONENT(Name), implement DoAction, SanityCheck and ForceFinish (Init and OnFrame when
// needed), end the action with DispatchComplete() in a later frame than DoAction (a tween's
// completion, a routine, a sound's end), and register it in app/SystemRegistration.cpp under
// "comicbook actions". OnFrame is called from update(): an action that overrides update() must
// call ComicBookAction::update() too.

#include <cstdint>
#include <string>
#include <string_view>

#include "comicbook/ActionType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ComicBook {

class ComicBookAction : public platform::Component {
public:
    using ActionCompleteDeleage = platform::Event<ComicBookAction&>;

    // The answer of SanityCheck for an action whose settings are usable.
    static constexpr std::string_view SANE = "ACTION_IS_SANE";

    // Raised once, by DispatchComplete, with the action that ended.
    ActionCompleteDeleage ActionComplete;

    // A free label for authors; the run time only prints it.
    std::string ActionTag;
    // True makes the slide wait for this action before it starts the next one; false starts the
    // next one in the same frame.
    bool WaitToFinishBeforeNextAction = true;
    // Set when the action signals completion; never reset.
    bool isComplete = false;
    // The action's place (0-based) in its slide's list.
    std::int32_t Index = -1;

    // All actions of a slide that share a skip group are skipped by one click; -1 skips nothing.
    std::int32_t SkipGroup() const { return _SkipGroup; }
    void setSkipGroup(std::int32_t group) { _SkipGroup = group; }

    // Called once for every action of every slide when the scene starts, before the first slide
    // plays: an action may put its target in its start state here.
    virtual void Init() {}
    // Called every frame while the component is active.
    virtual void OnFrame() {}
    // Starts the action; returns its expected length in seconds (0 or -1 when it has none).
    virtual float DoAction() = 0;
    // SANE when the settings are usable, otherwise what is wrong with them.
    virtual std::string SanityCheck() = 0;
    // Ends the action at once, as far as its kind allows (only a skip calls it).
    virtual void ForceFinish() = 0;

    // Marks the action complete and raises ActionComplete with it.
    void DispatchComplete();

    template <class F>
    static void describeFields(F& f) {
        f.field("ActionTag", &ComicBookAction::ActionTag)
            .note("the action's name in the log");
        f.field("SkipGroup", &ComicBookAction::_SkipGroup)
            .note("a click ends every running action of this group; groups never decrease along a slide; -1 cannot be skipped");
        f.field("WaitToFinishBeforeNextAction", &ComicBookAction::WaitToFinishBeforeNextAction)
            .note("false: the next action starts at once, beside this one");
        f.field("Index", &ComicBookAction::Index)
            .note("the action's place in its slide (may be left out: the slide's list gives it)");
    }

protected:
    void update() override { OnFrame(); }

private:
    std::int32_t _SkipGroup = 0;
};

}  // namespace ComicBook
