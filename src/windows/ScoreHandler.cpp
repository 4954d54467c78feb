// Score: ends the attempt and marks the answer sheet against the key.
#include "FrmVarn.h"

#include "ReviewWindow.h"
#include "SheetMarking.h"
#include "WindowNames.h"

namespace varn {

void FrmVarn::cmd得点_Click()
{
    // Until this press has marked the whole sheet, there is no marking to review: one that fails
    // part-way leaves no earlier marking offered in its place.
    m_scored.reset();
    mnuReview->setEnabled(false);

    cmdスタート->setEnabled(true);
    lbl秒->setCaption(QString());
    tmr時間->setEnabled(false);

    // Each slot's mark is set as soon as the slot is decided, before the next is read.
    const SheetResult sheet = markSheet(
        [this](int slot, int index) { return chkVarn(slot).item(index)->value(); },
        [this](const SlotResult &result) { pctマル.item(result.slot)->setVisible(result.scored); });
    lbl得点->setCaption(QString::number(sheet.total));

    // Kept for the review as marked, with the boxes of every panel as they were ticked.
    ScoredSheet scored{sheet, {}};
    for (int n = 1; n <= slotCount; ++n) {
        const ControlArray<CheckBox> &boxes = chkVarn(n);
        for (int k = 1; k <= ExamPaper::instance().slot(n).boxCount; ++k) {
            if (boxes.contains(k) && boxes.item(k)->value() == CheckBox::Checked)
                scored.ticked[static_cast<std::size_t>(n - 1)] << k;
        }
    }
    m_scored = scored;
    mnuReview->setEnabled(true);
    if (auto *review = qobject_cast<ReviewWindow *>(m_context.windows.find(windowNames::review)))
        review->showScoredSheet(*m_scored);
}

} // namespace varn
