#pragma once
// The communication setup dialog and the link routines every window calls.
#include <QDialog>

class TRSset : public QDialog {
    Q_OBJECT
public:
    explicit TRSset(QWidget* owner = nullptr);

private:
    void FormCreate();
};

extern TRSset* RSset;
