#pragma once
#include <QWidget>

class TRepForm : public QWidget {
    Q_OBJECT
public:
    explicit TRepForm(QWidget* owner = nullptr);

private:
    void FormCreate();
};

extern TRepForm* RepForm;
