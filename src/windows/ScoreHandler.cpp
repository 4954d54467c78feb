// Score: ends the attempt and marks the answer sheet against the key.
#include "FrmVarn.h"

#include "MarkingDecision.h"

#include <array>

namespace varn {

void FrmVarn::cmd得点_Click()
{
    // The points table has entries 1 to 40, as the marking was designed; entries 37 to 40 are
    // never written or summed.
    std::array<qint32, 41> points{};

    cmdスタート->setEnabled(true);
    lbl秒->setCaption(QString());
    tmr時間->setEnabled(false);

    for (const AnswerSlot &slot : ExamPaper::instance().answerSlots()) {
        ControlArray<CheckBox> &boxes = chkVarn(slot.number);
        const bool scored =
            isSlotScored(slot, [&boxes](int index) { return boxes.item(index)->value(); });
        pctマル.item(slot.number)->setVisible(scored);
        if (scored)
            points[static_cast<std::size_t>(slot.number)] = slot.points;
    }

    qint32 total = 0;
    for (int n = 1; n <= slotCount; ++n)
        total += points[static_cast<std::size_t>(n)];
    lbl得点->setCaption(QString::number(total));
}

} // namespace varn
