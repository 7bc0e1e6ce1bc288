#pragma once
#include <QDialog>
#include <QLineEdit>

namespace printing {

class TPrintSetWindow : public QDialog {
    Q_OBJECT
public:
    explicit TPrintSetWindow(QWidget* owner = nullptr);
    QLineEdit* Edit1;

private:
    void FormCreate();
};

extern TPrintSetWindow* PrintSetWindow;

}  // namespace printing
