#pragma once
#include <QDialog>
#include <QTabWidget>

namespace terminals {

class TTbFuncSet : public QDialog {
    Q_OBJECT
public:
    explicit TTbFuncSet(QWidget* owner = nullptr);
    QTabWidget* PageControl1;
    QWidget* TabSheet5;
    QWidget* TabSheet6;
    void ApplyLanguage() {}
    void LoadParameterInfo() {}

private:
    void FormCreate();
};

extern TTbFuncSet* TbFuncSet;

}  // namespace terminals
