#include "settings/standard/panel_operation_setting14.h"

namespace settings {

TStdKeySet14* StdKeySet14 = nullptr;

TStdKeySet14::TStdKeySet14(QWidget* owner) : TPanelOperationForm(owner, "StdKeySet14", 383, true) {
    const std::pair<const char*, QCheckBox*> rows[] = {
        {"0730", CheckBox4}, {"0733", CheckBox1}, {"0734", CheckBox2}, {"0735", CheckBox3}, {"0736", CheckBox5}};
    for (int i = 0; i < 5; ++i) {
        QCheckBox* box = rows[i].second;
        prohibit_[i] = &Bind<BitsBound>(rows[i].first, QList<BitsBound::Box>{{box, 0}})
                            .valueWith([box] { return std::optional<double>(box->isChecked() ? 1 : 0); })
                            .unscaled();
    }
    lock_ = &BindParameterLock();
    FormCreate();
}

}  // namespace settings
