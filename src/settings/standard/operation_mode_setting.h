#pragma once
#include <QDialog>

namespace settings {

class TStdInvSet : public QDialog {
    Q_OBJECT
public:
    explicit TStdInvSet(QWidget* owner = nullptr);
    void ApplyLanguage() {}
    void LoadParameterInfo() {}

private:
    void FormCreate();
};

extern TStdInvSet* StdInvSet;

}  // namespace settings
