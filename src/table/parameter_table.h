#pragma once
// The parameter table window.
#include <QWidget>

class TParameter : public QWidget {
    Q_OBJECT
public:
    explicit TParameter(QWidget* owner = nullptr);

private:
    void FormCreate();
};

extern TParameter* Parameter;
