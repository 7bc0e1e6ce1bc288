#include "settings/standard/panel_operation_setting14.h"

namespace settings {

TStdKeySet14* StdKeySet14 = nullptr;

TStdKeySet14::TStdKeySet14(QWidget* owner) : TPanelOperationForm(owner, "StdKeySet14", 383, true) {
    const std::pair<const char*, QCheckBox*> rows[] = {
        {"0730", CheckBox4}, {"0733", CheckBox1}, {"0734", CheckBox2}, {"0735", CheckBox3}, {"0736", CheckBox5}};
    for (int i = 0; i < 5; ++i) {
        QCheckBox* box = rows[i].second;
        // On writes 1, off 0; a value left as read is written back as read.
        prohibit_[i] = &Bind<BitsBound>(rows[i].first, QList<BitsBound::Box>{{box, 0}});
    }
    lock_ = &BindParameterLock();
    FormCreate();
}

}  // namespace settings
