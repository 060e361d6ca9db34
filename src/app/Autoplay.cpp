#include "app/Autoplay.h"

#include "analytics/TrackingManager.h"
#include "cards/CardContainer.h"
#include "cards/ScratchCardLock.h"
#include "config/CsvLoadingManager.h"
#include "core/GlobalCallbacks.h"
#include "core/Invariant.h"
#include "core/SceneIndex.h"
#include "economy/InventoryManager.h"
#include "online/OnlineManager.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdVideoView.h"
#include "platform/input/EventSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "ui/PopupFactory.h"
#include "ui/SimplePopupBehaviour.h"
#include "ui/VictoryPopupBehaviour.h"

#include <algorithm>
#include <cstdio>

namespace sp {

namespace {

bool Shown(const Component* c) {
    return c && c->isActiveAndEnabled();
}

// Whether a touch at the point (canvas space) would reach the object: nothing else lies on top
// there (the splash fading out, a popup).
bool Reaches(const SceneObject& target, Vec2 world) {
    EventSystem* events = EventSystem::Current();
    if (!events) return false;
    Graphic* hit = events->Raycast(Canvas::WorldToScreen(world));
    return hit && (&hit->object() == &target || hit->object().IsChildOf(&target));
}

bool Ready() {
    return Engine::Current().activeSceneName() == MainScreenSceneName && CardContainer::exists() &&
           BasicCardSaveManager::exists() && BasicCardSaveManager::instance()->isLoaded() &&
           InventoryManager::exists() && InventoryManager::instance()->isLoaded() && PopupFactory::exists() &&
           (!OnlineManager::exists() || OnlineManager::instance()->isInitialized());
}

double Coins() {
    InventoryManager* inventory = InventoryManager::instanceOrNull();
    return inventory ? inventory->GetAmount(Currency::Coin) : 0;
}

// The longest the game may sit without a card played: the refill wait, and then some.
double StallLimit() {
    double refill = 0;
    if (CsvLoadingManager::exists())
        refill = static_cast<double>(CsvLoadingManager::instance()->config.general.cardRefreshTimerInSeconds);
    return std::max(600.0, refill * 1.5);
}

// A zigzag over a rectangle (canvas space), top to bottom.
std::vector<Vec2> Zigzag(const SceneObject& area) {
    auto corners = area.rect().WorldCorners(); // lower-left, upper-left, upper-right, lower-right
    float x0 = corners[0].x, x1 = corners[2].x, y0 = corners[0].y, y1 = corners[2].y;
    float marginX = (x1 - x0) * 0.06f, marginY = (y1 - y0) * 0.08f;
    std::vector<Vec2> path;
    const int rows = 7;
    for (int r = 0; r < rows; ++r) {
        float y = y1 - marginY - (y1 - y0 - 2 * marginY) * r / (rows - 1);
        bool leftToRight = r % 2 == 0;
        path.push_back({leftToRight ? x0 + marginX : x1 - marginX, y});
        path.push_back({leftToRight ? x1 - marginX : x0 + marginX, y});
    }
    return path;
}

} // namespace

Autoplay* Autoplay::Start(Engine& engine, ScriptedInput& input, int cards, bool quitWhenDone) {
    return engine.Build([&] {
        SceneObject* o = engine.CreateObject("Autoplay");
        o->MarkSurvivesSceneLoads();
        auto* a = o->AddComponent<Autoplay>();
        a->input = &input;
        a->cardsToPlay = cards;
        a->quitWhenDone = quitWhenDone;
        return a;
    });
}

std::string Autoplay::Summary() const {
    return "autoplay: " + std::to_string(played_) + " cards played, coins " +
           Invariant::Format(coinsBefore_) + " -> " + Invariant::Format(coinsAfter_) + ", " +
           std::to_string(uploads_) + " uploads";
}

std::string Autoplay::StartLine() const {
    BasicCardSaveManager* basic = BasicCardSaveManager::instance();
    int left = basic->GetAvailable();
    std::string line = "autoplay: playing " + std::to_string(cardsToPlay) + " cards from " +
                       Invariant::FormatFixed(Time::time(), 2) + " s; " + std::to_string(left) +
                       " cards left";
    if (left <= 0) line += ", refill at " + DateTime::FromTicks(basic->GetRefreshTimeInTicks()).ToIso8601();
    return line + ", coins " + Invariant::Format(coinsBefore_);
}

void Autoplay::OnShown() {
    GlobalCallbacks::BasicCardPlayedDlg.Register(this, &Autoplay::OnCardPlayed);
    StartTask(Run());
}

void Autoplay::OnHidden() {
    GlobalCallbacks::BasicCardPlayedDlg.Unregister(this, &Autoplay::OnCardPlayed);
}

void Autoplay::OnCardPlayed(FeaturePlayedResult) {
    ++played_;
    lastProgress_ = Time::time();
    Log::Info("autoplay: card " + std::to_string(played_) + " finished at " +
              Invariant::FormatFixed(Time::time(), 2) + " s");
}

bool Autoplay::Tap(const Button* button) {
    if (!button || !input || !Reaches(button->object(), button->rect().WorldPosition())) return false;
    input->Tap(Time::time(), button->rect().WorldPosition());
    return true;
}

void Autoplay::Fail(const std::string& reason) {
    std::fprintf(stderr, "scratchpot: autoplay: %s\n", reason.c_str());
    engine().Quit(1);
}

TaskHandle Autoplay::CountedUpload(SaveObject& save) {
    OnlineManager* online = OnlineManager::instanceOrNull();
    if (!online) return {};
    bool fresh = !lastUpload_.IsRunning();
    TaskHandle upload = online->UploadSave(save);
    if (fresh && upload.IsRunning()) ++uploads_;
    lastUpload_ = upload;
    return upload;
}

FrameTask Autoplay::Run() {
    const double readyBy = Time::time() + ReadyLimit;
    co_await Until([readyBy] { return Ready() || Time::time() > readyBy; });
    if (!Ready()) {
        Fail("the main screen was not ready to play after " + Invariant::Format(ReadyLimit) + " s");
        co_return;
    }
    coinsBefore_ = Coins();
    lastProgress_ = Time::time();
    SaveManager* save = SaveManager::instanceOrNull();
    if (save && SaveManager::isOnline())
        save->uploadSave = [self = Ref<Autoplay>(this)](SaveObject& s) {
            return self ? self->CountedUpload(s) : OnlineManager::instance()->UploadSave(s);
        };
    Log::Info(StartLine());

    const double stallLimit = StallLimit();
    while (true) {
        co_await NextFrame();
        if (engine().quitRequested()) co_return;
        bool popupsOpen = PopupFactory::exists() && !PopupFactory::instance()->activePopups.empty();
        if (played_ >= cardsToPlay && !popupsOpen && !AdMediation::Instance().currentView()) break;
        if (Time::time() - lastProgress_ > stallLimit) {
            Fail("no card played for " + Invariant::Format(stallLimit) + " s");
            co_return;
        }
        if (!input->idle()) continue; // a gesture is under way
        co_await PlayOneStep();
    }

    co_await FinalUpload();
    co_await FinalEvents();
    coinsAfter_ = Coins();
    done_ = true;
    std::printf("%s\n", Summary().c_str());
    std::fflush(stdout);
    Log::Info(Summary());
    if (quitWhenDone) engine().Quit(0);
}

// One look at the screen and, when there is something to do, the gesture for it.
FrameTask Autoplay::PlayOneStep() {
    const double now = Time::time();

    // the rewarded video: sit through it, then close it
    if (AdVideoView* view = AdMediation::Instance().currentView()) {
        if (view->completed() && view->closeButton && Tap(view->closeButton.get())) {
            co_await Until([&] { return !AdMediation::Instance().currentView() || Time::time() > now + 5; });
        }
        co_return;
    }

    // popups: confirm the victory, tap away a message, wait out the others
    PopupFactory* popups = PopupFactory::instance();
    for (auto& popup : popups->activePopups) {
        if (!popup || popup->isClosing()) continue;
        Button* ok = nullptr;
        if (auto* victory = dynamic_cast<VictoryPopupBehaviour*>(popup.get())) ok = victory->okAction.get();
        if (auto* simple = dynamic_cast<SimplePopupBehaviour*>(popup.get())) ok = simple->okAction.get();
        if (!ok || !ok->interactable || !Shown(ok) || !Tap(ok)) co_return;
        Ref<BasePopup> tapped(popup.get());
        co_await Until([&] { return !tapped || tapped->isClosing() || Time::time() > now + 5; });
        co_return;
    }
    if (!popups->activePopups.empty()) co_return;

    CardContainer* container = CardContainer::instance();
    BasicScratchCard* card = container ? container->topCard() : nullptr;
    if (!card) co_return; // out of cards: the placeholder counts down to the refill

    // a locked card: ask for the video
    auto* lock = card->object().GetComponent<ScratchCardLock>();
    if (lock && lock->cover && Shown(lock->cover.get()) && lock->cover->interactable) {
        if (!Tap(lock->cover.get())) co_return;
        Ref<BasicScratchCard> tapped(card);
        co_await Until([&] {
            return AdMediation::Instance().currentView() || !popups->activePopups.empty() || !tapped ||
                   tapped->isActivated() || Time::time() > now + 5;
        });
        co_return;
    }

    // an open card: scratch across its main area until it is done
    ScratchArea* area = card->mainArea.get();
    if (!card->isActivated() || card->isFinished() || !area || !area->manager || !Shown(area->manager.get()))
        co_return;
    if (area->ErasedFraction() >= card->doneProgress) co_return; // finishing by itself
    std::vector<Vec2> path = Zigzag(area->object());
    if (!Reaches(area->manager->object(), path.front())) co_return;
    input->Drag(now, path, 1.4);
}

FrameTask Autoplay::FinalUpload() {
    SaveManager* save = SaveManager::instanceOrNull();
    if (!save || !save->saveObject() || !SaveManager::isOnline() || !OnlineManager::exists()) co_return;
    // an upload under way may carry an older save: let it end, then send the save as it is now
    co_await TaskEnded(lastUpload_);
    TaskHandle upload = CountedUpload(*save->saveObject());
    co_await TaskEnded(upload);
}

FrameTask Autoplay::FinalEvents() {
    TrackingManager* tracking = TrackingManager::instanceOrNull();
    if (!tracking || !tracking->analyticsApi) co_return;
    // the client sends its queue every few seconds: wait for the last events to go out (a queue
    // that cannot be sent is parked at the quit and goes with the next run)
    std::shared_ptr<Api> events = tracking->analyticsApi;
    const double giveUpAt = Time::time() + EventsLimit;
    co_await Until(
        [&] { return (events->eventCache().empty() && !events->isFlushing()) || Time::time() > giveUpAt; });
}

} // namespace sp
