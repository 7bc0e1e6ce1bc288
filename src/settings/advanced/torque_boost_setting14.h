#pragma once
#include <QDialog>

namespace settings {

class TAdvMotSet14 : public QDialog {
    Q_OBJECT
public:
    explicit TAdvMotSet14(QWidget* owner = nullptr);
    void ApplyLanguage() {}
    void LoadParameterInfo() {}

private:
    void FormCreate();
};

extern TAdvMotSet14* AdvMotSet14;

}  // namespace settings
