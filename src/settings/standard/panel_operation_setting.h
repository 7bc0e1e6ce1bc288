#pragma once
// Panel operation setting: the five panel prohibitions as one bit mask in 0730
// (a bit that is 1 allows the operation) and the parameter-setting prohibition.
#include "settings/standard/panel_operation_form.h"

namespace settings {

class TStdKeySet : public TPanelOperationForm {
    Q_OBJECT
public:
    explicit TStdKeySet(QWidget* owner = nullptr);

    qint16 KeyMaskRaw() const { return static_cast<qint16>(mask_->raw); }
    qint16 ParaLockRaw() const { return static_cast<qint16>(lock_->raw); }
    int KeyMaskIndex() const { return mask_->index; }
    int ParaLockIndex() const { return lock_->index; }
    double KeyMaskScale() const { return mask_->scale; }
    double ParaLockScale() const { return lock_->scale; }

    // The mask Set writes: the read value when no box changed; otherwise the
    // boxes' bits over the bits they do not show, with 16 set only while every
    // operation is allowed.
    double MaskToWrite() const;

private:
    BitsBound* mask_;
    Bound* lock_;
};

extern TStdKeySet* StdKeySet;

}  // namespace settings
