#pragma once
// Every scene change of the application goes through the navigator: it loads the next scene
// behind a loading screen, one load at a time, and turns navigation requests into loads.

#include <functional>
#include <memory>
#include <string>

#include "navigation/ILoadingScreen.h"
#include "navigation/NavigationEventSystem.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Template.h"

class Navigator {
public:
    static Navigator& getInstance();

    const std::string& sceneToLoad() const { return _sceneToLoad; }
    bool isLoading() const { return !_sceneToLoad.empty(); }
    std::string currentScene() const;

    // Stores the template and the component type T to look up on each instance of it.
    template <class T>
    void setLoadingScreenTemplate(platform::Template loadingTemplate) {
        setLoadingScreenTemplate(std::move(loadingTemplate), [](platform::SceneObject& o) -> ILoadingScreen* {
            return dynamic_cast<ILoadingScreen*>(o.getComponent<T>());
        });
    }
    void setLoadingScreenTemplate(platform::Template loadingTemplate,
                                  std::function<ILoadingScreen*(platform::SceneObject&)> componentType);

    // False (with an error logged, the current scene kept) for a scene the product does not
    // have, and while another load runs.
    bool LoadLevel(const std::string& levelName);
    // Whether the loaded product has a scene of that name.
    static bool hasScene(const std::string& name);
    // Why hasScene is false for a name, as a log line says it.
    static std::string sceneFault(const std::string& name);
    void ShowLoadingScreenTillNextScene(bool showLoadingText);
    ILoadingScreen& LoadScemeDelayed(const std::string& levelName);

    void HandleFadeDone(ILoadingScreen& screen, int state);

    NavigationParamsPtr currentNavParam;
    std::string previouseScene;

    // The loading screen of the running load, and the forced one (none when not shown).
    ILoadingScreen* loadingScreen() const;
    ILoadingScreen* forcedLoadingScreen() const;
    const platform::Template& loadingScreenTemplate() const { return loadingScreenTemplate_; }

private:
    Navigator();
    struct ScreenRef {
        platform::Ref<platform::SceneObject> object;
        ILoadingScreen* screen = nullptr;
        ILoadingScreen* get() const { return object ? screen : nullptr; }
    };
    void subscribeTo(const std::shared_ptr<NavigationEventSystem>& system);
    void OnNavigationStart(const NavigationParamsPtr& param);
    ScreenRef instantiateScreen();
    bool canLoadInterface() const;
    static platform::Routine ConnectivityWait(Navigator* navigator);

    std::string _sceneToLoad;
    std::weak_ptr<NavigationEventSystem> navigationEventSystem;
    platform::Template loadingScreenTemplate_;
    std::function<ILoadingScreen*(platform::SceneObject&)> componentType_;
    ScreenRef loadingScreen_;
    ScreenRef forcedLoadingScreen_;
    platform::Event<ILoadingScreen&, int>::Token fadeToken_ = 0;
};
