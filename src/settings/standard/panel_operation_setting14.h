#pragma once
// Panel operation setting of the model variant: each panel prohibition in a
// parameter of its own (0730, 0733 to 0736: 1 prohibited, 0 allowed).
#include "settings/standard/panel_operation_form.h"

namespace settings {

class TStdKeySet14 : public TPanelOperationForm {
    Q_OBJECT
public:
    explicit TStdKeySet14(QWidget* owner = nullptr);

    // 0730, 0733, 0734, 0735, 0736.
    qint16 ProhibitRaw(int i) const { return static_cast<qint16>(prohibit_[i]->raw); }
    int ProhibitIndex(int i) const { return prohibit_[i]->index; }
    qint16 ParaLockRaw() const { return static_cast<qint16>(lock_->raw); }
    int ParaLockIndex() const { return lock_->index; }
    double ParaLockScale() const { return lock_->scale; }

private:
    Bound* prohibit_[5];
    Bound* lock_;
};

extern TStdKeySet14* StdKeySet14;

}  // namespace settings
