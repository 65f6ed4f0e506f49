#pragma once
// The home screen, the scene "Interface": auto-play continues the reading programme where the
// user left it, one indicator per chapter marks the current chapter, and the contents and
// settings buttons open their canvases. The introductory movie is asked for once, on the first
// visit. While a canvas is shown it is the active canvas; when it closes, pointer input comes
// back and the indicators are refreshed. The canvases are the templates "@SettingsCanvas",
// "@CuprinsCanvas" and "@MessageBox" unless the scene names its own: the program brings them,
// and a product's templates/ file of the same name replaces one.

#include <string>
#include <vector>

#include "input/MouseEventType.h"
#include "interface/CuprinsCanvas.h"
#include "interface/MessageBox.h"
#include "interface/SettingsCanvas.h"
#include "persistence/ISettings.h"
#include "persistence/SettingsType.h"
#include "platform/core/EngineOwned.h"
#include "platform/device/Screen.h"
#include "platform/routine/Routine.h"
#include "platform/reflection/ContentCheck.h"

class MainInterface : public platform::Component {
    PLATFORM_COMPONENT(MainInterface)
public:
    bool hasIntro = true;
    bool introIsOffline = false;
    platform::Ref<platform::SceneObject> cuprinsButton, settingsButton, autoPlayButton;
    platform::Ref<SettingsCanvas> settingsCanvas;
    platform::Ref<CuprinsCanvas> cuprinsCanvas;
    platform::Ref<MessageBox> messageBox;
    platform::Ref<platform::SceneObject> versionIndicator;
    std::vector<platform::Ref<platform::SceneObject>> currentChapterIndicators;

    VetraUtils::Data::ISettings* settings = nullptr;
    platform::Ref<InterfaceCanvasElement> activeCanvas;
    platform::Resolution oldResolution;

    // Whether the introductory movie is stored with the application; the chapter screen's
    // buttons read it (set from introIsOffline when the main interface is created).
    static inline platform::EngineOwned<bool, struct CapButtonIntro> isIntroOffline;

    void settingsChange(VetraUtils::Data::SettingsType type);
    void openIntro();
    void doAutoPlay(platform::SceneObject* target, MouseEventType type);
    void cuprinsClicked(platform::SceneObject* target, MouseEventType type);
    void settingsButtonClick(platform::SceneObject* target, MouseEventType type);
    void uiElementClosed(InterfaceCanvasElement* element);
    // newRes is width "x" height (1024x768); a text of another form is reported and changes nothing.
    void resolutionChangeRequested(const std::string& newRes);
    void resolutionAnswer(MessageBox::MessageBoxButton pressed);

    static constexpr const char* RESOLUTION_QUESTION =
        "Dorești să păstrezi această rezoluție?\r\nÎn %T% secunde vei reveni la rezoluția anterioară.";

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The home screen: auto-play, the chapter indicators and its canvases.");
        f.field("hasIntro", &MainInterface::hasIntro);
        f.field("introIsOffline", &MainInterface::introIsOffline);
        f.field("cuprinsButton", &MainInterface::cuprinsButton);
        f.field("settingsButton", &MainInterface::settingsButton);
        f.field("autoPlayButton", &MainInterface::autoPlayButton);
        f.field("settingsCanvas", &MainInterface::settingsCanvas)
            .byDefault("@SettingsCanvas")
            .note("the standard settings canvas unless named (\"#id\", or a template \"@Name\")");
        f.field("cuprinsCanvas", &MainInterface::cuprinsCanvas)
            .byDefault("@CuprinsCanvas")
            .note("the standard contents canvas unless named");
        f.field("messageBox", &MainInterface::messageBox)
            .byDefault("@MessageBox")
            .note("the standard message box unless named");
        f.field("versionIndicator", &MainInterface::versionIndicator);
        f.field("currentChapterIndicators", &MainInterface::currentChapterIndicators);
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void onCreate() override;
    void start() override;
    void onDestroy() override;

private:
    void openCanvas(InterfaceCanvasElement* canvas);
    void showSavedChapter();
    void switchScreen(const platform::Resolution& resolution);
    static platform::Routine openIntroWhenIdle(MainInterface* self);
    static platform::Routine afterCanvasClosed(MainInterface* self);
    platform::Event<VetraUtils::Data::SettingsType>::Token settingsToken_ = 0;
};
