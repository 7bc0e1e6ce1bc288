#pragma once
#include <QDialog>

namespace settings {

class TStdMotSet : public QDialog {
    Q_OBJECT
public:
    explicit TStdMotSet(QWidget* owner = nullptr);
    void ApplyLanguage() {}
    void LoadParameterInfo() {}

private:
    void FormCreate();
};

extern TStdMotSet* StdMotSet;

}  // namespace settings
