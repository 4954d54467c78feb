// Score: ends the attempt and marks the answer sheet against the key.
#include "FrmVarn.h"

#include "SheetMarking.h"

namespace varn {

void FrmVarn::cmd得点_Click()
{
    cmdスタート->setEnabled(true);
    lbl秒->setCaption(QString());
    tmr時間->setEnabled(false);

    // Each slot's mark is set as soon as the slot is decided, before the next is read.
    const SheetResult sheet = markSheet(
        [this](int slot, int index) { return chkVarn(slot).item(index)->value(); },
        [this](const SlotResult &result) { pctマル.item(result.slot)->setVisible(result.scored); });
    lbl得点->setCaption(QString::number(sheet.total));
}

} // namespace varn
