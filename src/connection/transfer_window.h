#pragma once
#include <QDialog>

namespace connection {

class TWorkBar : public QDialog {
    Q_OBJECT
public:
    explicit TWorkBar(QWidget* owner = nullptr);

private:
    void FormCreate();
};

extern TWorkBar* WorkBar;

}  // namespace connection
