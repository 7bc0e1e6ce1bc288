#pragma once
#include <QCheckBox>
#include <QDialog>

namespace connection {

class TQDTOption : public QDialog {
    Q_OBJECT
public:
    explicit TQDTOption(QWidget* owner = nullptr);
    QCheckBox* DispBuffer;
    QCheckBox* PrinterChk;

private:
    void FormCreate();
};

extern TQDTOption* QDTOption;

}  // namespace connection
