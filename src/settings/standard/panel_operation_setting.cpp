/*
 * Ties five check boxes to the bits of one mask parameter and recomputes that mask when it is
 * written, so that the bit without a box follows the boxes.
 */
#include "settings/standard/panel_operation_setting.h"

namespace settings {

TStdKeySet* StdKeySet = nullptr;

namespace {
constexpr int AllAllowedBit = 16;
}

TStdKeySet::TStdKeySet(QWidget* owner) : TPanelOperationForm(owner, "StdKeySet", 376, false) {
    mask_ = &Bind<BitsBound>("0730",
                             QList<BitsBound::Box>{{CheckBox1, 1}, {CheckBox2, 2}, {CheckBox3, 4}, {CheckBox4, 8},
                                                   {CheckBox5, 32}},
                             true);
    mask_->valueWith([this] { return std::optional<double>(MaskToWrite()); });
    lock_ = &BindParameterLock();
    UseHelpContext(17);
    FormCreate();
}

double TStdKeySet::MaskToWrite() const {
    if (mask_->unchanged()) return mask_->display();
    qint64 m = mask_->mask();
    const bool allAllowed = !CheckBox1->isChecked() && !CheckBox2->isChecked() && !CheckBox3->isChecked() &&
                            !CheckBox4->isChecked() && !CheckBox5->isChecked();
    // Nothing prohibited gives 1 + 2 + 4 + 8 + 32 = 47, which 16 makes 63; ticking CheckBox5
    // leaves 15, without 16.
    m = allAllowed ? (m | AllAllowedBit) : (m & ~qint64(AllAllowedBit));
    return static_cast<double>(m);
}

}  // namespace settings
