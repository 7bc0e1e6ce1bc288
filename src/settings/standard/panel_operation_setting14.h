#pragma once
#include <QDialog>

namespace settings {

class TStdKeySet14 : public QDialog {
    Q_OBJECT
public:
    explicit TStdKeySet14(QWidget* owner = nullptr);
    void ApplyLanguage() {}
    void LoadParameterInfo() {}

private:
    void FormCreate();
};

extern TStdKeySet14* StdKeySet14;

}  // namespace settings
