// The system's component types, in one list, and the checks a subsystem adds to types it does
// not own.

#include "app/SystemRegistration.h"

#include "app/ProductChecks.h"
#include "comicbook/ComicBookButton.h"
#include "comicbook/ComicBookCloseButton.h"
#include "comicbook/ComicBookJumper.h"
#include "comicbook/ComicBookScene.h"
#include "comicbook/ComicBookSlide.h"
#include "comicbook/actions/ActivateGOAction.h"
#include "comicbook/actions/FadeAction.h"
#include "comicbook/actions/MoveAction.h"
#include "comicbook/actions/QuestionAction.h"
#include "comicbook/actions/RotateAction.h"
#include "comicbook/actions/ScaleAction.h"
#include "comicbook/actions/ShakeAction.h"
#include "comicbook/actions/SoundAction.h"
#include "comicbook/actions/WaitAction.h"
#include "input/ArbitraryEvent.h"
#include "input/ColliderEventSystem.h"
#include "input/KeyboardEventSystem.h"
#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/MouseEventTint.h"
#include "input/NumberDisplayMouseEvent.h"
#include "input/SequenceMouseEvent.h"
#include "input/SpriteMouseEvent.h"
#include "interface/InterfaceChecks.h"
#include "magazine/AcClass.h"
#include "magazine/AreaDrawingTool.h"
#include "magazine/ClickablePageArea.h"
#include "magazine/ContentButton.h"
#include "magazine/SwipeLeafing.h"
#include "magazine/DefaultAreaManager.h"
#include "magazine/PageAreaAnswer.h"
#include "magazine/DrawnArea.h"
#include "magazine/MagazineButton.h"
#include "magazine/PageAreaBoundsChecks.h"
#include "magazine/VirtualRevista.h"
#include "interface/ActionListTester.h"
#include "interface/CapButton.h"
#include "interface/CapButtonResolver.h"
#include "interface/CapitolInterface.h"
#include "interface/CuprinsCanvas.h"
#include "interface/DebugBuildStateIndicator.h"
#include "interface/DebugOnly.h"
#include "interface/DebugSceneButton.h"
#include "interface/DificultySelector.h"
#include "interface/Element.h"
#include "interface/FolderButton.h"
#include "interface/GameCloseButton.h"
#include "interface/GameControl.h"
#include "interface/InterfaceButton.h"
#include "interface/InterfaceCloseButton.h"
#include "interface/InterfaceIndicator.h"
#include "interface/KeyboardButton.h"
#include "interface/MainInterface.h"
#include "interface/MessageBox.h"
#include "interface/NoCollider.h"
#include "interface/ResolutionControl.h"
#include "interface/SettingsCanvas.h"
#include "interface/SiteButton.h"
#include "interface/TextLinkHandler.h"
#include "interface/TormidButton.h"
#include "interface/WonStarsCounter.h"
#include "minigames/GameButton.h"
#include "minigames/GameOutro.h"
#include "minigames/PictureChoiceGame.h"
#include "minigames/PlayListHandBack.h"
#include "minigames/StarsPictureChoiceGame.h"
#include "minigames/listen/CastleRoomInteractivityGame.h"
#include "minigames/listen/FarmerInteractivityGame.h"
#include "minigames/listen/ListenAndChooseInteractivityC8G1.h"
#include "minigames/listen/ListenAndChooseInteractivityGame.h"
#include "minigames/listen/MeryatumFamilyTree.h"
#include "minigames/listen/TimeMachineInteractivityGame.h"
#include "minigames/presented/PresentedAnswerGames.h"
#include "minigames/StarsScoreDisplay.h"
#include "minigames/listenfind/InteractivitateCap2Game2.h"
#include "minigames/listenfind/InteractivitateCap5Game1.h"
#include "minigames/twochoice/AirplaneInteractivityGame.h"
#include "minigames/twochoice/AstronautInteractivityGame.h"
#include "minigames/twochoice/CarnivalInteractivityGame.h"
#include "minigames/askandpick/DungeonInteractivityGame.h"
#include "minigames/askandpick/InteractivityCap1Game2.h"
#include "minigames/askandpick/LocalizationInteractivityGame.h"
#include "minigames/askandpick/PilotInteractivityGame.h"
#include "minigames/askandpick/VikingInteractivityGame.h"
#include "navigation/FadeScreen.h"
#include "navigation/LoadingScreen.h"
#include "navigation/NavigationEventManager.h"
#include "network/ConnectivityChecker.h"
#include "network/OnlineLogger.h"
#include "persistence/RedundantFileWriter.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "sound/AudioPlayer.h"
#include "sound/NameSayer.h"
#include "sound/SceneSound.h"
#include "sound/SoundManagerEventProccessor.h"
#include "startup/GlobalInit.h"
#include "startup/ProductConfig.h"
#include "startup/ServicesInit.h"
#include "startup/StandaloneRoutineHost.h"
#include "toolkit/GridConstrucor.h"
#include "toolkit/ArrowKeyMover.h"
#include "toolkit/FlappyChar.h"
#include "toolkit/GridRep.h"
#include "toolkit/LifeHUD.h"
#include "toolkit/LookAtMouse.h"
#include "toolkit/ObjectResetter.h"
#include "toolkit/RocketChar.h"
#include "toolkit/StarCatcherGame.h"
#include "video/CustomIntroLoader.h"
#include "video/DefaultVideoPlayerNavigator.h"
#include "video/DownloadChecks.h"
#include "video/GenericDownloadList.h"
#include "video/Lumbo4VideoList.h"
#include "video/VideoControlElement.h"
#include "video/VideoChecks.h"
#include "video/VideoControlsManager.h"
#include "video/VideoDownloader.h"
#include "video/VideoScreen.h"
#include "visual/ActualFontSize.h"
#include "visual/BackgroundRepeater.h"
#include "visual/EffectsShowcase.h"
#include "visual/FollowerCam.h"
#include "visual/ObjectSequence.h"
#include "visual/ObjectSequenceNumberDisplay.h"
#include "visual/ParticleSystemCleaner.h"
#include "visual/ParticleSystemEvent.h"
#include "visual/RendererLayer.h"
#include "visual/ScalePulser.h"
#include "visual/ScalingBar.h"
#include "visual/TweenCallbackHelper.h"
#include "visual/TweenCleaner.h"
#include "visual/VETRACam.h"
#include "visual/VETRAGrayscale.h"

namespace app {

namespace {

// Works by template argument alone: each add names one concrete class, so that class's header must
// be included above and the class must be complete. No line uses the result of an earlier one. A
// new component type needs its include and one line here. The program's run, its content check and
// its component listing all build their engine from systemEngineOptions, so a type left out is
// left out of all three. Adding a class twice raises the std::logic_error described in the header,
// which nothing in this function catches.
void registerTypes(platform::TypeRegistry& registry) {
    // comicbook
    registry.add<ComicBook::ComicBookButton>();
    registry.add<ComicBook::ComicBookCloseButton>();
    // A class of its own beside ComicBookCloseButton, although no included header bears its name.
    // Adding the one does not stand in for the other, so keep both lines.
    registry.add<ComicBook::ComicBookGameCloseButton>();
    registry.add<ComicBook::ComicBookJumper>();
    registry.add<ComicBook::ComicBookScene>();
    registry.add<ComicBook::ComicBookSlide>();
    // comicbook actions
    registry.add<ComicBook::Actions::ActivateGOAction>();
    // Actions are added as component types in their own right, like the scene and slide types
    // above. Their names need the nested ComicBook::Actions qualification because nothing here
    // imports that namespace.
    registry.add<ComicBook::Actions::FadeAction>();
    registry.add<ComicBook::Actions::MoveAction>();
    registry.add<ComicBook::Actions::QuestionAction>();
    registry.add<ComicBook::Actions::RotateAction>();
    registry.add<ComicBook::Actions::ScaleAction>();
    registry.add<ComicBook::Actions::ShakeAction>();
    registry.add<ComicBook::Actions::SoundAction>();
    registry.add<ComicBook::Actions::WaitAction>();

    // input
    registry.add<ArbitraryEvent>();
    registry.add<ColliderEventSystem>();
    registry.add<KeyboardEventSystem>();
    registry.add<MouseEventProccessor>();
    registry.add<MouseEventSystem>();
    registry.add<MouseEventTint>();
    registry.add<NumberDisplayMouseEvent>();
    registry.add<SequenceMouseEvent>();
    registry.add<SpriteMouseEvent>();

    // interface
    registry.add<ActionListTester>();
    registry.add<CapButton>();
    registry.add<CapButtonResolver>();
    registry.add<CapitolInterface>();
    registry.add<CuprinsCanvas>();
    registry.add<DebugBuildStateIndicator>();
    registry.add<DebugOnly>();
    registry.add<DebugSceneButton>();
    registry.add<DificultySelector>();
    registry.add<Element>();
    registry.add<FolderButton>();
    registry.add<GameCloseButton>();
    registry.add<GameControl>();
    registry.add<InterfaceButton>();
    registry.add<InterfaceCloseButton>();
    registry.add<InterfaceIndicator>();
    registry.add<KeyboardButton>();
    registry.add<MainInterface>();
    registry.add<MessageBox>();
    registry.add<NoCollider>();
    registry.add<SettingsCanvas>();
    registry.add<ResolutionControl>();
    registry.add<SiteButton>();
    registry.add<TextLinkHandler>();
    registry.add<TormidButton>();
    registry.add<WonStarsCounter>();

    // magazine
    registry.add<AcClass>();
    registry.add<AreaDrawingTool>();
    registry.add<ClickablePageArea>();
    registry.add<ContentButton>();
    registry.add<SwipeLeafing>();
    registry.add<DefaultAreaManager>();
    registry.add<PageAreaAnswer>();
    registry.add<DrawnArea>();
    registry.add<MagazineButton>();
    registry.add<VirtualRevista>();

    // minigames
    registry.add<GameButton>();
    registry.add<GameOutro>();
    registry.add<PictureChoiceGame>();
    registry.add<PlayListHandBack>();
    // Registered next to PictureChoiceGame, not instead of it: add is given exactly one class, so
    // content that uses either game needs that game's own line.
    registry.add<StarsPictureChoiceGame>();
    registry.add<ListenAndChooseInteractivityGame>();
    registry.add<FarmerInteractivityGame>();
    registry.add<CastleRoomInteractivityGame>();
    registry.add<TimeMachineInteractivityGame>();
    registry.add<MeryatumFamilyTree>();
    registry.add<ListenAndChooseInteractivityC8G1>();
    // This and the next five types have no header of their own name among the includes, so look
    // for the class itself when you need its declaration. The numbering has gaps in this run:
    // Cap2Game2 and Cap5Game1 are added further down, from headers under minigames/listenfind.
    registry.add<InteractivitateCap1Game1>();
    registry.add<InteractivitateCap2Game1>();
    registry.add<InteractivitateCap3Game1>();
    registry.add<InteractivitateCap4Game1>();
    registry.add<InteractivitateCap7Game1>();
    registry.add<InteractivitateCap7Game2>();
    registry.add<StarsScoreDisplay>();
    // the two-choice and the listen-and-find games
    registry.add<AirplaneInteractivityGame>();
    registry.add<AstronautInteractivityGame>();
    registry.add<CarnivalInteractivityGame>();
    registry.add<InteractivitateCap2Game2>();
    registry.add<InteractivitateCap5Game1>();
    // From here to the end of the group the headers come from minigames/askandpick, a third family
    // beside the two named in the heading. The stem of the name also changes, from Interactivitate
    // to Interactivity, so a search for one spelling finds only part of the numbered games.
    registry.add<InteractivityCap1Game2>();
    registry.add<LocalizationInteractivityGame>();
    registry.add<VikingInteractivityGame>();
    registry.add<DungeonInteractivityGame>();
    registry.add<PilotInteractivityGame>();

    // navigation
    registry.add<FadeScreen>();
    registry.add<LoadingScreen>();
    registry.add<NavigationEventManager>();

    // network
    registry.add<ConnectivityChecker>();
    registry.add<OnlineLogger>();

    // persistence
    registry.add<VetraUtils::Data::RedundantFileWriter>();

    // sound
    registry.add<AudioPlayer>();
    registry.add<NameSayer>();
    // Unlike AudioPlayer and NameSayer, this type and the next live in VetraUtils::Sound and must
    // be qualified. SceneSound also receives a further rule in addCrossChecks, which has to name
    // this same class.
    registry.add<VetraUtils::Sound::SceneSound>();
    registry.add<VetraUtils::Sound::SoundManagerEventProccessor>();

    // startup
    registry.add<GlobalInit>();
    // Once the first scene is loaded, the program looks in it for this component and for
    // GlobalInit. Without a ProductConfig it logs a warning and the product runs unconfigured;
    // without a GlobalInit it fails the run. Both types also get rules from other subsystems in
    // addCrossChecks.
    registry.add<ProductConfig>();
    registry.add<ServicesInit>();
    registry.add<StandaloneRoutineHost>();

    // toolkit
    registry.add<ArrowKeyMover>();
    registry.add<FlappyChar>();
    registry.add<LifeHUD>();
    registry.add<LookAtMouse>();
    registry.add<ObjectResetter>();
    registry.add<RocketChar>();
    registry.add<StarCatcherGame>();
    registry.add<VetraUtils::Common::GridConstrucor>();
    registry.add<VetraUtils::Common::GridRep>();

    // visual
    registry.add<ActualFontSize>();
    registry.add<BackgroundRepeater>();
    registry.add<EffectsShowcase>();
    registry.add<FollowerCam>();
    // Separate from RendererLayer, which has its own line below; no included header is named after
    // this one.
    registry.add<LineRendererLayer>();
    registry.add<ObjectSequence>();
    registry.add<ObjectSequenceNumberDisplay>();
    registry.add<ParticleSystemCleaner>();
    registry.add<ParticleSystemEvent>();
    registry.add<RendererLayer>();
    registry.add<ScalePulser>();
    registry.add<ScalingBar>();
    registry.add<TweenCallbackHelper>();
    registry.add<TweenCleaner>();
    registry.add<VETRACam>();
    registry.add<VETRAGrayscale>();

    // video
    registry.add<CustomIntroLoader>();
    registry.add<DefaultVideoPlayerNavigator>();
    registry.add<GenericDownloadList>();
    registry.add<Lumbo4VideoList>();
    registry.add<VideoControlElement>();
    registry.add<VideoControlsManager>();
    registry.add<VideoDownloader>();
    registry.add<VideoScreen>();
}

// A subsystem's rules for types of another: after the type's own check, in this order.
void addCrossChecks(platform::TypeRegistry& registry) {
    // The interface's rules for the engine's elements.
    registry.addContentCheck<platform::ui::Slider>(checkSlider);
    // Slider, Text and Canvas are the engine's own types, so they are missing from registerTypes
    // on purpose: the engine adds them itself, and a second add would count as a duplicate. Here
    // they only gain a rule. The function is handed over by name and not called, so no content is
    // read at this point.
    registry.addContentCheck<platform::ui::Text>(checkUiText);
    registry.addContentCheck<platform::ui::Canvas>(checkCanvas);
    // The page areas on their spreads and the detail images they open.
    registry.addContentCheck<DefaultAreaManager>(checkPageAreaBounds);
    // The template argument selects the type that gets the rule and the function argument is the
    // rule, so a rule can be attached without touching the class it judges.
    registry.addContentCheck<VirtualRevista>(checkDetailImages);
    // The product configuration's addresses and chapters, the start-up's logo movie.
    registry.addContentCheck<ProductConfig>(checkDownloadBase);
    // A second rule for the same type adds to the first and does not replace it: checkDownloadBase
    // comes first, then this one.
    registry.addContentCheck<ProductConfig>(checkChapterMovies);
    registry.addContentCheck<GlobalInit>(checkLogoMovie);
    // The program's own: the sound manager's layers, the scenes the chapters open.
    registry.addContentCheck<VetraUtils::Sound::SceneSound>(checkSceneSoundLayer);
    // The third rule for ProductConfig, the only type here with more than one. Its rules keep the
    // order of these calls: checkDownloadBase, checkChapterMovies, checkChapterScenes. The
    // GlobalInit and SceneSound lines in between concern other types and do not affect that order.
    registry.addContentCheck<ProductConfig>(checkChapterScenes);
}

}  // namespace

// Has no rollback: if an add throws, the types added before it stay in the registry and the
// exception goes to the caller. A second call on the same registry stops at its first add,
// ComicBookButton, before addCrossChecks is reached, so ProductConfig keeps its three added rules
// and does not end up with six.
void registerSystem(platform::TypeRegistry& registry) {
    // Types go first because five of them, DefaultAreaManager, VirtualRevista, ProductConfig,
    // GlobalInit and SceneSound, are named again by the cross checks. With the two calls swapped,
    // those rules would be attached to types the registry has not been given yet.
    registerTypes(registry);
    // Needs the registry as registerTypes leaves it. A rule for one of the system's types belongs
    // in this second step only when another subsystem owns the rule; a type's own check is not
    // listed here.
    addCrossChecks(registry);
}

}  // namespace app
