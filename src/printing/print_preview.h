#pragma once
#include <QWidget>

namespace printing {

class TPrintWindow : public QWidget {
    Q_OBJECT
public:
    explicit TPrintWindow(QWidget* owner = nullptr);

private:
    void FormCreate();
};

extern TPrintWindow* PrintWindow;

}  // namespace printing
