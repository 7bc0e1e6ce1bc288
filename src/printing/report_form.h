#pragma once
#include <QWidget>

namespace printing {

class TRepForm : public QWidget {
    Q_OBJECT
public:
    explicit TRepForm(QWidget* owner = nullptr);

private:
    void FormCreate();
};

extern TRepForm* RepForm;

}  // namespace printing
