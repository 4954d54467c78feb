// Score: ends the attempt and marks the answer sheet against the key.
#include "FrmVarn.h"
#include "ScoreText.h"

#include <algorithm>

namespace varn {

void FrmVarn::cmd得点_Click()
{
    cmdスタート->setEnabled(true);
    lbl秒->setCaption(QString());
    tmr時間->setEnabled(false);

    // The attempt holds the ticks; each slot's mark is set as soon as the slot is decided, before
    // the next is read.
    const auto showMark = [this](const SlotResult &result) {
        pctマル.item(result.slot)->setVisible(result.scored);
    };
    const ScoredSheet *sheet = nullptr;
    try {
        sheet = &attempt().score(showMark);
    } catch (const NoSuchBox &missing) {
        // A box the panel does not have fails as reading a missing check box does.
        throw RuntimeError(RuntimeError::NoSuchElement,
                           QStringLiteral("コントロール配列の要素 '%1' は存在しません。(chkVarn%2)")
                               .arg(missing.index())
                               .arg(missing.slot()));
    }
    // The designed paper's total is out of 100: its read-out stays where it was designed.
    const int fullScore = attempt().key().fullScore();
    lbl得点->setCaption(scoreText(sheet->marking.total, fullScore));
    if (fullScore == 100)
        return;
    // Any other full score is said beside the total, which stands against the unit as the
    // designed one does.
    const int unitWidth = Label2->fontMetrics().horizontalAdvance(Label2->caption());
    lbl得点->move(std::max(0, Label2->geometry().right() - unitWidth - lbl得点->width()),
                  lbl得点->y());
}

} // namespace varn
