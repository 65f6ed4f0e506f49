/*
 * Drives the message box, the settings canvas and the resolution row with clicks, keys and
 * simulated time, then compares what is shown with what is stored. Sliders write to the settings
 * at once, while quality and the offline switch stay on the canvas until ApplyButton is pressed. A
 * resolution step changes the screen, closes the settings canvas and leaves the decision to the
 * message box. Several results arrive a frame or a fraction of a second after the input, so the
 * step and advance calls before the checks matter.
 */
#include "HomeFixture.h"
#include "input/MouseEventProccessor.h"
#include "interface/MessageBox.h"
#include "interface/ResolutionControl.h"
#include "interface/SettingsCanvas.h"
#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

using namespace interface_test;
using Button = MessageBox::MessageBoxButton;
using Type = MessageBox::MessageBoxType;

TEST(MessageBox, ATimeoutBoxAnswersNoAfterItsSecondsAndAButtonStopsTheCountdown) {
    Home home;
    auto& box = component<MessageBox>("MessageBox");
    std::vector<Button> answers;
    int early = 0;
    box.MessageBoxButtonPressed.add([&](Button) { ++early; });  // dropped by the showing
    box.Activate(Type::YES_NO_TIMEOUT, "Încă %T% secunde (%T%)", 3);
    // A showing drops earlier listeners, so this one is added after Activate, and the later
    // showings in this test add theirs again.
    box.MessageBoxButtonPressed.add([&](Button b) { answers.push_back(b); });
    auto& text = component<platform::ui::Text>("MessageText");
    EXPECT_EQ(text.text, "Încă 3 secunde (3)");
    // While the box is open the scene behind it gets no mouse events; capturing returns once the
    // box has closed.
    EXPECT_FALSE(MouseEventProccessor::Instance().captureEvents());
    home.h.advance(2.0);
    // Both %T% marks are rewritten as time passes: 3 seconds less 2 leaves 1.
    EXPECT_EQ(text.text, "Încă 1 secunde (1)");
    EXPECT_TRUE(answers.empty());
    home.h.advance(1.0);
    home.h.step();  // raised one frame after the answer
    EXPECT_EQ(answers, (std::vector<Button>{Button::NO}));
    EXPECT_EQ(text.text, "Încă 0 secunde (0)");
    EXPECT_FALSE(home.shown("MessageBox"));
    EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
    EXPECT_EQ(early, 0);

    // Shown again: a press stops the countdown, and a second press is no second answer.
    answers.clear();
    box.Activate(Type::YES_NO_TIMEOUT, "%T%", 5);
    box.MessageBoxButtonPressed.add([&](Button b) { answers.push_back(b); });
    home.click("MessageYes");
    home.click("MessageNo");
    // Six seconds outlast the countdown of five, so a countdown still running would have added a
    // NO and changed the text.
    home.h.advance(6);
    EXPECT_EQ(answers, (std::vector<Button>{Button::YES}));
    EXPECT_EQ(text.text, "5");

    // Both buttons within one frame (a double tap, two fingers): still one answer, the first.
    answers.clear();
    box.Activate(Type::YES_NO, "?", 0);
    box.MessageBoxButtonPressed.add([&](Button b) { answers.push_back(b); });
    // Pressing the components directly puts both presses into one frame. MessageNo is first, so NO
    // is the answer that counts.
    component<platform::ui::Button>("MessageNo").press();
    component<platform::ui::Button>("MessageYes").press();
    home.h.step(2);
    EXPECT_EQ(answers, (std::vector<Button>{Button::NO}));
}

TEST(MessageBox, TheTypeChoosesTheButtonsAndItCannotBeForcedClosed) {
    Home home;
    auto& box = component<MessageBox>("MessageBox");
    box.Activate(Type::OK, "Gata!\r\nMulțumim.", 0);
    EXPECT_TRUE(home.shown("MessageOk"));
    EXPECT_FALSE(home.shown("MessageYes"));
    EXPECT_FALSE(home.shown("MessageNo"));
    // The \r\n pair has to count as a single break; taken as two breaks it would give three lines.
    EXPECT_EQ(component<platform::ui::Text>("MessageText").layout().lines.size(), 2u);  // one break
    // closeMe leaves a warning and an open box, so the question still waits for its answer.
    box.closeMe();
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Warning, "Messagebox cannot be force closed!"));
    EXPECT_TRUE(home.shown("MessageBox"));
    std::vector<Button> answers;
    box.MessageBoxButtonPressed.add([&](Button b) { answers.push_back(b); });
    home.click("MessageOk");
    home.h.step();
    EXPECT_EQ(answers, (std::vector<Button>{Button::OK}));
    // Showing the box again with another type also has to hide the button left over from the
    // previous type.
    box.Activate(Type::YES_NO, "?", 0);
    EXPECT_TRUE(home.shown("MessageYes"));
    EXPECT_FALSE(home.shown("MessageOk"));
}

TEST(SettingsCanvas, OpeningAndClosingChangesNothingAndSlidersStoreAtOnce) {
    Home home;
    auto& settings = home.settings();
    const int quality = settings.QualityLevel();
    const bool offline = settings.OfflineVideoStorage();
    // Stored before the canvas opens, so the 0.5 on the slider has to come from the settings.
    settings.setSfxVolume(0.5f);
    home.click("SettingsButton");
    auto& sfx = component<platform::ui::Slider>("SfxSlider");
    EXPECT_FLOAT_EQ(sfx.value(), 0.5f);
    EXPECT_EQ(settings.QualityLevelName(), "High");
    EXPECT_EQ(component<platform::ui::Text>("QualityValue").text, "Ridicată");  // the level's Romanian name
    EXPECT_TRUE(home.shown("OfflineToggle"));
    // Quality moves on the canvas only; the offline switch flips but is not stored.
    home.click("QualityDown");
    home.click("OfflineToggle");
    home.click("SettingsClose");
    EXPECT_EQ(settings.QualityLevel(), quality);
    EXPECT_EQ(settings.OfflineVideoStorage(), offline);
    EXPECT_FLOAT_EQ(settings.sfxVolume(), 0.5f);  // opening wrote nothing back

    home.h.step(3);
    home.click("SettingsButton");
    // Opened a second time, a move still stores once: the first opening's listener is gone.
    home.h.log().clear();
    // The log was cleared just before, so it counts this move alone. A listener left from the
    // first opening would make it two flushes.
    sfx.setValue(0.2f);
    EXPECT_FLOAT_EQ(VetraUtils::Data::SaveDataManager::getInstance().sfxVolume(), 0.2f);
    EXPECT_EQ(home.h.log().count("Flushing save file"), 1u);
    // Zero is an ordinary volume and has to be stored like the others.
    component<platform::ui::Slider>("VoiceSlider").setValue(0);
    EXPECT_FLOAT_EQ(settings.voiceVolume(), 0);
}

TEST(SettingsCanvas, QualityButtonsStopAtTheEndsAndApplyStoresAndCloses) {
    Home home;
    auto& settings = home.settings();
    const int count = platform::QualitySettings::count();
    // The test relies on starting at the highest level, where QualityUp has nowhere to go.
    ASSERT_EQ(platform::QualitySettings::currentLevel(), count - 1);
    home.click("SettingsButton");
    auto& canvas = component<SettingsCanvas>("SettingsCanvas");
    home.click("QualityUp");  // already the highest
    EXPECT_EQ(canvas.currentQualityIndex, count - 1);
    // Two clicks more than needed: with 3 levels the index goes 2, 1, 0 and then has to stay at 0
    // twice.
    for (int i = 0; i < count + 1; ++i) home.click("QualityDown");
    EXPECT_EQ(canvas.currentQualityIndex, 0);
    EXPECT_EQ(component<platform::ui::Text>("QualityValue").text, "Scăzută");
    home.click("OfflineToggle");
    // Read back after the click, so the check holds whichever way the switch stood before.
    const bool flipped = component<platform::ui::Toggle>("OfflineToggle").isOn();
    home.click("ApplyButton");
    EXPECT_EQ(settings.QualityLevel(), 0);
    // Applying stores the level and also switches the running quality to it.
    EXPECT_EQ(platform::QualitySettings::currentLevel(), 0);
    EXPECT_EQ(settings.OfflineVideoStorage(), flipped);
    EXPECT_TRUE(home.shown("SettingsCanvas"));  // closes 0.1 s later
    home.h.advance(0.1);
    EXPECT_FALSE(home.shown("SettingsCanvas"));
}

TEST(SettingsCanvas, TheKeyboardAloneReachesAndChangesEveryControl) {
    Home home;
    auto& ui = platform::ui::UiSystem::get();
    // The home screen's sprite buttons are reached through their keyboard stand-ins.
    std::vector<std::string> order;
    for (auto* s : ui.navigationOrder()) order.push_back(s->sceneObject().name());
    std::vector<std::string> expected = {"AutoPlayKey", "CuprinsKey", "SettingsKey", "CloseKey",
                                         "SiteKey",     "RevistaKey", "ArcadeKey"};
    for (int c = 1; c <= 10; ++c) expected.push_back("Chapter" + std::to_string(c) + "Key");  // the chapters' doors
    expected.push_back("IntroKey");
    EXPECT_EQ(order, expected);
    // With nothing selected the first Tab takes AutoPlayKey, so the third lands on SettingsKey.
    for (int i = 0; i < 3; ++i) home.key(platform::KeyCode::Tab);
    home.key(platform::KeyCode::Return);
    ASSERT_TRUE(home.shown("SettingsCanvas"));
    auto& settings = home.settings();
    const float voice = settings.voiceVolume();
    order.clear();
    for (auto* s : ui.navigationOrder()) order.push_back(s->sceneObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"SettingsClose", "SfxSlider", "VoiceSlider", "QualityDown", "QualityUp",
                                               "OfflineToggle", "ResolutionDown", "ResolutionUp", "ResetButton",
                                               "ApplyButton"}));
    // The selection starts afresh on the canvas: SettingsClose, SfxSlider, then VoiceSlider.
    home.key(platform::KeyCode::Tab);
    home.key(platform::KeyCode::Tab);
    home.key(platform::KeyCode::Tab);
    ASSERT_EQ(ui.selected()->name(), "VoiceSlider");
    // One arrow press moves the slider by 0.1, and the new volume is stored without ApplyButton.
    home.key(platform::KeyCode::LeftArrow);
    EXPECT_NEAR(settings.voiceVolume(), voice - 0.1f, 1e-5);
    home.key(platform::KeyCode::Tab);  // QualityDown
    home.key(platform::KeyCode::Return);
    EXPECT_EQ(component<SettingsCanvas>("SettingsCanvas").currentQualityIndex, platform::QualitySettings::count() - 2);
    home.key(platform::KeyCode::Tab);
    home.key(platform::KeyCode::Tab);  // OfflineToggle
    home.key(platform::KeyCode::Space);
    EXPECT_TRUE(component<platform::ui::Toggle>("OfflineToggle").isOn());
    for (int i = 0; i < 4; ++i) home.key(platform::KeyCode::Tab);  // past the resolution row and reset to ApplyButton
    home.key(platform::KeyCode::Return);
    // Longer than the 0.1 s that the canvas takes to close after applying.
    home.h.advance(0.2);
    EXPECT_FALSE(home.shown("SettingsCanvas"));
    EXPECT_TRUE(settings.OfflineVideoStorage());
    // While a canvas is shown the stand-ins press nothing: pointer input of the scene is off.
    home.h.step(3);
    home.key(platform::KeyCode::Tab);  // the selection went with the canvas: auto-play first
    home.key(platform::KeyCode::Tab);
    home.key(platform::KeyCode::Return);  // the contents stand-in
    ASSERT_TRUE(home.shown("CuprinsCanvas"));
    component<platform::ui::Button>("SettingsKey").press();
    EXPECT_FALSE(home.shown("SettingsCanvas"));
    EXPECT_EQ(settings.QualityLevel(), platform::QualitySettings::count() - 2);
}

TEST(ResolutionControl, StepsThroughItsSizesFromWhereverTheScreenIs) {
    Home home;
    auto& row = component<ResolutionControl>("ResolutionRow");
    row.sizes = {"1920x1080", "1280x720", "junk", "0x0", "800x600"};
    // A direction of -1 asks for the next smaller size and +1 for the next larger; an empty result
    // means there is none. The step goes by size and not by list position: 1600x900 is not in the
    // list, yet -1 gives 1280x720 and +1 gives 1920x1080.
    struct Case {
        int width, height, direction;
        const char* expected;
    } cases[] = {
        {1920, 1080, -1, "1280x720"}, {1920, 1080, +1, ""},  // the largest: nothing above it
        {1280, 720, -1, "800x600"},   {1280, 720, +1, "1920x1080"},
        {800, 600, -1, ""},           // the smallest; the unusable entries are passed over
        {1600, 900, -1, "1280x720"},  {1600, 900, +1, "1920x1080"},  // a size between two entries
        {2560, 1440, -1, "1920x1080"}, {640, 480, +1, "800x600"},   {640, 480, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(row.stepFrom(c.width, c.height, c.direction), c.expected)
            << c.width << "x" << c.height << " " << c.direction;
}

TEST(ResolutionControl, AStepAsksTheMessageBoxWhetherToKeepTheNewSize) {
    Home home;
    const auto old = platform::Screen::currentResolution();
    // Kept apart from the screen's own size, because the refusal has to leave both the screen and
    // the stored setting as they were.
    const int stored = home.settings().resolution().width;
    // The sizes expected below depend on this start: 1920x1080 has nothing above it and steps down
    // to 1600x900.
    ASSERT_EQ(old.width, 1920);
    home.click("SettingsButton");
    home.h.step();
    EXPECT_EQ(component<platform::ui::Text>("ResolutionValue").text, "1920x1080");
    home.click("ResolutionUp");  // the largest already
    EXPECT_TRUE(home.shown("SettingsCanvas"));
    EXPECT_FALSE(home.shown("MessageBox"));
    home.click("ResolutionDown");
    // The new size takes effect before the question is answered, so the user judges it while
    // seeing it.
    EXPECT_EQ(platform::Screen::width(), 1600);
    EXPECT_EQ(platform::Screen::height(), 900);
    EXPECT_FALSE(home.shown("SettingsCanvas"));
    ASSERT_TRUE(home.shown("MessageBox"));
    EXPECT_TRUE(home.shown("MessageYes"));
    home.click("MessageNo");
    // The box raises its answer a frame after the press, and the old size comes back only in
    // response to that answer.
    home.h.step(2);
    EXPECT_FALSE(home.shown("MessageBox"));
    EXPECT_EQ(platform::Screen::width(), old.width);
    EXPECT_EQ(platform::Screen::height(), old.height);
    EXPECT_EQ(home.settings().resolution().width, stored);  // refused: nothing stored
}
