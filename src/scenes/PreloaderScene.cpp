#include "ads/AdsManager.h"
#include "analytics/TrackingManager.h"
#include "config/CsvLoadingManager.h"
#include "core/LocalizationManager.h"
#include "core/RuntimeSceneManager.h"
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
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AnimationCurveTemplates.h"
#include "scenes/SceneBuilders.h"

namespace sp::scenes {

namespace {

void BuildSplash(Engine& e) {
    SceneObject* canvas = e.CreateObject("SplashCanvas");
    canvas->MarkSurvivesSceneLoads(); // the fade plays over the main menu as it appears
    canvas->rect().sizeDelta = {1080, 1920};
    auto* splash = canvas->AddComponent<SplashScreen>();

    auto* background = canvas->CreateChild("Background")->AddComponent<Image>();
    background->rect().Stretch();
    background->color = Color::Hex(0x2B1055);

    auto* logo = canvas->CreateChild("Logo")->AddComponent<Text>();
    logo->rect().anchoredPosition = {0, 260};
    logo->rect().sizeDelta = {900, 200};
    logo->text = "Scratchpot";
    logo->fontSize = 120;
    logo->bold = true;
    logo->color = Color::Hex(0xFFD34E);

    SceneObject* bar = canvas->CreateChild("ProgressBar");
    bar->rect().anchoredPosition = {0, -420};
    bar->rect().sizeDelta = {720, 44};
    auto* track = bar->AddComponent<Image>();
    track->color = Color::Hex(0x14082B);
    auto* fill = bar->CreateChild("Fill")->AddComponent<Image>();
    fill->rect().Stretch();
    fill->color = Color::Hex(0xFFB627);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    splash->fillProgress = fill;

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
    AddManager<AdsManager>(e, "AdsManager");
    BuildSplash(e);
}

} // namespace sp::scenes
