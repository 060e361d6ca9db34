#pragma once

#include "cards/GridCell.h"
#include "cards/ScratchArea.h"
#include "cards/ThemedSymbol.h"
#include "economy/FeaturePlayedResult.h"
#include "platform/ui/Text.h"

#include <vector>

namespace sp {

// One basic scratch card of the stack. Its reward is drawn when it is activated (unlocked),
// before anything is scratched; the cells show two matching symbols whatever the reward is.
// Once the main area is scratched off far enough the card clears every surface, chimes, and
// 0.8 s later raises BasicCardPlayedDlg with the reward.
class BasicScratchCard : public Component {
public:
    Ref<ScratchArea> mainArea;
    Ref<ThemedSymbol> exteriorWiningSymbol;
    float doneProgress = 0.6f; // fraction of the main area to scratch off
    Ref<Text> winningText;
    std::vector<Ref<ScratchArea>> decorations;
    TaskHandle progressTask;
    std::vector<Ref<GridCell>> cells;
    FeaturePlayedResult playResult;
    int nDifferentSymbols = 20;

    // Draws the reward, writes it under the surface, switches the surfaces on and watches the
    // progress. Called by the card's lock.
    void Activate();
    void Deactivate();
    void Uncover();
    void Cover();
    void OnCoverArea(bool covered);
    void GenerateSymbols();
    void SetWinningText();
    void ActivateDecoScratching();
    void DeactivateDecoScratching();

    bool isActivated() const { return activated_; }
    bool isFinished() const { return finished_; }
    bool symbolsGenerated() const { return symbolsGenerated_; }
    // The cells showing the winning symbol (two on a card of two cells or more).
    int winningCell(int which) const { return which == 0 ? winnerA_ : winnerB_; }
    int winningSymbol() const { return winningSymbol_; }

protected:
    void OnFirstFrame() override;
    void OnShown() override;
    void OnHidden() override;

private:
    FrameTask FirstFrames();
    FrameTask PeriodicCheckProgress();
    // Runs an operation on every decoration, or on the main area and then every decoration.
    void ForEachDecoration(void (ScratchArea::*op)());
    void ForEachArea(void (ScratchArea::*op)());

    bool activated_ = false;
    bool finished_ = false;
    bool symbolsGenerated_ = false;
    int winnerA_ = -1, winnerB_ = -1, winningSymbol_ = -1;
};

} // namespace sp
