#pragma once
// Watches a chosen set of keys every frame and reports DOWN, UP and PRESSED for each. A mapping
// lets one physical key act as a monitored key: pressing the physical key reports the mapped one.

#include <initializer_list>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

enum class KeyboardEventType { UP = 0, DOWN = 1, PRESSED = 2 };

class KeyboardEventSystem : public platform::Component {
    PLATFORM_COMPONENT(KeyboardEventSystem)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Watches a set of keys and reports DOWN, UP and PRESSED for each.");
    }

    using KeyboardDelegate = platform::Event<KeyboardEventType, platform::KeyCode>;

    // The instance; made on a new "KEYBOARD_EVENT_SYSTEM" object when there is none.
    static KeyboardEventSystem& getInstance();

    KeyboardDelegate KeyBoardEvent;

    // Starts monitoring a key (not pressed). std::invalid_argument for a key already monitored.
    void addKey(platform::KeyCode key);
    void addKey(const std::vector<platform::KeyCode>& keys);
    void addKey(std::initializer_list<platform::KeyCode> keys) { addKey(std::vector<platform::KeyCode>(keys)); }
    // Every key the platform defines (those not monitored yet).
    void addAllKeys();
    void removeKey(platform::KeyCode key);

    // Lets the physical key `originalKey` drive the monitored key `mappedKey`.
    void addMap(platform::KeyCode originalKey, platform::KeyCode mappedKey);
    void removeMap(platform::KeyCode mappedKey);

    bool isPressed(platform::KeyCode key) const;

    const std::vector<platform::KeyCode>& keysToCheck() const { return keysToCheck_; }

protected:
    void update() override;
    void onDestroy() override;

private:
    void check(platform::KeyCode physical, platform::KeyCode reported);

    // The current system, kept by the running engine.
    static platform::Ref<KeyboardEventSystem>& instance();
    std::map<platform::KeyCode, bool> _isPressed;
    std::vector<platform::KeyCode> keysToCheck_;
    std::map<platform::KeyCode, platform::KeyCode> map;  // mapped key -> physical key
};
