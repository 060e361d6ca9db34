#include "ads/AdsManager.h"
#include "analytics/TrackingManager.h"
#include "config/CsvLoadingManager.h"
#include "core/LocalizationManager.h"
#include "core/RuntimeSceneManager.h"
#include "core/RuntimeValues.h"
#include "core/SplashScreen.h"
#include "core/VersionLabel.h"
#include "economy/InventoryManager.h"
#include "economy/RewardGenerator.h"
#include "notifications/LocalNotificationsManager.h"
#include "online/OnlineManager.h"
#include "online/PlayerProfileManager.h"
#include "persistence/AchievementSaveManager.h"
#include "persistence/AdjoeSaveManager.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/DailyRewardSaveManager.h"
#include "persistence/LuckySlotsSaveManager.h"
#include "persistence/LuckySpinSaveManager.h"
#include "persistence/MissionSaveManager.h"
#include "persistence/MysteryCardSaveManager.h"
#include "persistence/PrizeCardSaveManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SuitcaseSaveManager.h"
#include "persistence/SuperSlotsSaveManager.h"
#include "persistence/SuperSpinSaveManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AnimationCurveTemplates.h"
#include "scenes/CardLooks.h"
#include "scenes/LayoutParts.h"
#include "scenes/PopupTemplates.h"
#include "scenes/SceneBuilders.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundManager.h"

namespace sp::scenes {

namespace {

void BuildSplash(Engine& e) {
    SceneObject* canvas = e.CreateObject("SplashCanvas");
    canvas->MarkSurvivesSceneLoads(); // the fade plays over the main menu as it appears
    canvas->rect().sizeDelta = {1080, 1920};
    canvas->AddComponent<Canvas>()->sortingOrder = 100; // over the scene that loads under it
    auto* splash = canvas->AddComponent<SplashScreen>();

    auto* background = canvas->CreateChild("Background")->AddComponent<Image>();
    background->rect().Stretch();
    background->sprite = "bg/splash";
    background->color = Color::White();

    auto* glow = canvas->CreateChild("Glow")->AddComponent<Image>();
    glow->rect().anchoredPosition = {0, 300};
    glow->rect().sizeDelta = {900, 900};
    glow->sprite = "glow";
    glow->color = Color::Hex(0xFFD54F).WithAlpha(0.35f);

    auto* ticket = canvas->CreateChild("Ticket")->AddComponent<Image>();
    ticket->rect().anchoredPosition = {0, 470};
    ticket->rect().sizeDelta = {300, 300};
    ticket->sprite = "icon/ticket";

    auto* logo = canvas->CreateChild("Logo")->AddComponent<Text>();
    logo->rect().anchoredPosition = {0, 200};
    logo->rect().sizeDelta = {1000, 200};
    logo->text = "Scratchpot";
    logo->fontSize = 150;
    logo->bold = true;
    logo->color = Color::Hex(0xFFD34E);
    logo->outlineWidth = 8;
    logo->outlineColor = Color::Hex(0x7A2E00);
    logo->shadowOffset = {0, -12};
    logo->shadowColor = Color(0.05f, 0, 0.15f, 0.6f);

    auto* tagline = canvas->CreateChild("Tagline")->AddComponent<Text>();
    tagline->rect().anchoredPosition = {0, 60};
    tagline->rect().sizeDelta = {1000, 80};
    tagline->text = "Scratch <sprite index=2> Match <sprite index=1> Win!";
    tagline->fontSize = 56;
    tagline->bold = true;

    parts::AddSparkles(canvas, {.position = {0, 300}, .box = {900, 500}, .lifetime = 1.6f, .startSize = 56});

    SceneObject* bar = canvas->CreateChild("ProgressBar");
    bar->rect().anchoredPosition = {0, -420};
    bar->rect().sizeDelta = {760, 64};
    auto* track = bar->AddComponent<Image>();
    track->sprite = "bar/track";
    track->type = Image::Type::Sliced;
    auto* fill = bar->CreateChild("Fill")->AddComponent<Image>();
    fill->rect().Stretch();
    fill->sprite = "bar/fill";
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    splash->fillProgress = fill;

    auto* loading = canvas->CreateChild("Loading")->AddComponent<Text>();
    loading->rect().anchoredPosition = {0, -350};
    loading->rect().sizeDelta = {760, 60};
    loading->text = "Loading...";
    loading->fontSize = 40;
    loading->color = Color(1, 1, 1, 0.85f);

    auto* status = canvas->CreateChild("Status")->AddComponent<Text>();
    status->rect().anchoredPosition = {0, -560};
    status->rect().sizeDelta = {960, 240};
    status->fontSize = 40;
    status->color = Color::Hex(0xFF8080);
    splash->statusText = status;

    auto* version = canvas->CreateChild("Version")->AddComponent<Text>();
    version->rect().anchorMin = version->rect().anchorMax = {0.5f, 0.0f};
    version->rect().anchoredPosition = {0, 80};
    version->rect().sizeDelta = {600, 60};
    version->fontSize = 32;
    version->color = Color(1, 1, 1, 0.6f);
    version->object().AddComponent<VersionLabel>();
}

} // namespace

void BuildPreloader(Engine& e) {
    AddManager<LocalizationManager>(e, "LocalizationManager");
    AddManager<RuntimeSceneManager>(e, "RuntimeSceneManager");
    AddAnimationCurveHolder(e);
    AddManager<CsvLoadingManager>(e, "CsvLoadingManager");
    AddManager<SaveManager>(e, "SaveManager");
    AddManager<InventoryManager>(e, "InventoryManager");
    AddManager<RewardGenerator>(e, "RewardGenerator");
    // Feature saves; a feature that opens by the unlock rules is not available from the start.
    AddManager<BasicCardSaveManager>(e, "BasicCardSaveManager");
    AddManager<MysteryCardSaveManager>(e, "MysteryCardSaveManager");
    AddManager<LuckySpinSaveManager>(e, "LuckySpinSaveManager")->startAvailable = false;
    AddManager<SuperSpinSaveManager>(e, "SuperSpinSaveManager")->startAvailable = false;
    AddManager<LuckySlotsSaveManager>(e, "LuckySlotsSaveManager")->startAvailable = false;
    AddManager<SuperSlotsSaveManager>(e, "SuperSlotsSaveManager")->startAvailable = false;
    AddManager<SuitcaseSaveManager>(e, "SuitcaseSaveManager")->startAvailable = false;
    AddManager<MissionSaveManager>(e, "MissionSaveManager")->startAvailable = false;
    AddManager<AchievementSaveManager>(e, "AchievementSaveManager");
    AddManager<DailyRewardSaveManager>(e, "DailyRewardSaveManager");
    AddManager<AdjoeSaveManager>(e, "AdjoeSaveManager");
    AddManager<PrizeCardSaveManager>(e, "PrizeCardSaveManager")->startAvailable = false;
    AddManager<TrackingManager>(e, "TrackingManager");
    AddManager<OnlineManager>(e, "OnlineManager");
    AddManager<PlayerProfileManager>(e, "PlayerProfileManager");
    AddManager<LocalNotificationsManager>(e, "LocalNotificationsManager");
    AddManager<RuntimeValues>(e, "RuntimeValues"); // after the tracking manager: it sees resumes first
    AddManager<AdsManager>(e, "AdsManager");
    BuildPopupLayer(e);
    AddManager<SoundManager>(e, "SoundManager")->soundsData = SoundLibrary::GameSounds();
    // The card looks and the slot machine's symbols.
    AddCardVisualHolder(e);
    AddSymbolMap(e);
    BuildSplash(e);
}

} // namespace sp::scenes
