#include "cards/BasicScratchCard.h"

#include "config/CsvLoadingManager.h"
#include "core/GlobalCallbacks.h"
#include "economy/RewardGenerator.h"
#include "sound/SoundManager.h"

namespace sp {

void BasicScratchCard::OnFirstFrame() {
    StartTask(FirstFrames());
}

void BasicScratchCard::OnShown() {
    Uncover();
    GlobalCallbacks::CoverScratchAreaDlg.Register(this, &BasicScratchCard::OnCoverArea);
    // shown again after being hidden while it was being played: keep watching
    if (activated_ && !finished_ && !progressTask) progressTask = StartTask(PeriodicCheckProgress());
}

void BasicScratchCard::OnHidden() {
    Uncover();
    GlobalCallbacks::CoverScratchAreaDlg.Unregister(this, &BasicScratchCard::OnCoverArea);
}

FrameTask BasicScratchCard::FirstFrames() {
    if (mainArea) mainArea->ApplySurfaceImage();
    cells.clear();
    for (GridCell* cell : object().GetComponentsInChildren<GridCell>())
        cells.emplace_back(cell);
    co_await EndOfFrame(); // the card's look has given every cell its theme by now
    co_await Until(CsvLoadingManager::IsLoaded);
    GenerateSymbols();
}

void BasicScratchCard::GenerateSymbols() {
    Random& random = engine().random();
    int n = static_cast<int>(cells.size());
    winnerA_ = n > 0 ? random.Range(0, n) : -1;
    winnerB_ = -1;
    if (n >= 2) {
        do {
            winnerB_ = random.Range(0, n);
        } while (winnerB_ == winnerA_);
    }
    winningSymbol_ = random.Range(0, nDifferentSymbols);
    for (int i = 0; i < n; ++i) {
        bool wins = i == winnerA_ || i == winnerB_;
        if (!cells[static_cast<size_t>(i)]) continue;
        cells[static_cast<size_t>(i)]->SetSymbol(winningSymbol_, wins);
        cells[static_cast<size_t>(i)]->Highlight(wins);
    }
    if (exteriorWiningSymbol) exteriorWiningSymbol->SetSymbol(winningSymbol_, true);
    symbolsGenerated_ = true;
}

void BasicScratchCard::Activate() {
    if (RewardGenerator* generator = RewardGenerator::instance())
        playResult = generator->GetBasicRewards(true);
    activated_ = true;
    SetWinningText();
    if (mainArea) mainArea->Activate();
    ActivateDecoScratching();
    progressTask.Stop();
    progressTask = StartTask(PeriodicCheckProgress());
}

void BasicScratchCard::SetWinningText() {
    if (!winningText) return;
    winningText->SetText("");
    winningText->SetText(ItemData::GetListString(playResult.rewardList));
}

void BasicScratchCard::ForEachDecoration(void (ScratchArea::*op)()) {
    for (auto& d : decorations)
        if (d) (d.get()->*op)();
}

void BasicScratchCard::ForEachArea(void (ScratchArea::*op)()) {
    if (mainArea) (mainArea.get()->*op)();
    ForEachDecoration(op);
}

void BasicScratchCard::ActivateDecoScratching() {
    ForEachDecoration(&ScratchArea::ApplySurfaceImage);
    ForEachDecoration(&ScratchArea::Activate);
}

void BasicScratchCard::DeactivateDecoScratching() {
    ForEachDecoration(&ScratchArea::Deactivate);
}

void BasicScratchCard::Deactivate() {
    progressTask.Stop();
    progressTask = {};
    ForEachArea(&ScratchArea::Deactivate);
}

void BasicScratchCard::Uncover() {
    ForEachArea(&ScratchArea::Uncover);
}

void BasicScratchCard::Cover() {
    ForEachArea(&ScratchArea::Cover);
}

void BasicScratchCard::OnCoverArea(bool covered) {
    if (covered)
        Cover();
    else
        Uncover();
}

FrameTask BasicScratchCard::PeriodicCheckProgress() {
    while (true) {
        co_await Seconds(0.2);
        if (!mainArea || mainArea->ErasedFraction() < doneProgress) continue;
        if (mainArea->manager) mainArea->manager->FillInstantly(); // its own surface only
        ForEachDecoration(&ScratchArea::FillInstantly);
        if (SoundManager* sound = SoundManager::instanceOrNull()) sound->PlaySound(SoundType::Ding, 1, 1);
        co_await Seconds(0.8);
        progressTask = {};
        finished_ = true;
        GlobalCallbacks::BasicCardPlayedDlg.NotifyAction(playResult);
        co_return;
    }
}

} // namespace sp
