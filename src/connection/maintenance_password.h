#pragma once
#include <QDialog>
#include <QLineEdit>

namespace connection {

class TQDTMtpass : public QDialog {
    Q_OBJECT
public:
    explicit TQDTMtpass(QWidget* owner = nullptr);
    QLineEdit* Pass;

private:
    void FormCreate();
};

extern TQDTMtpass* QDTMtpass;

}  // namespace connection
