#pragma once
// A captioned group of radio buttons chosen by item index, as the forms' radio
// groups are used: items laid out in columns, -1 when none is chosen.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

namespace ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items, int columns = 1);
    int count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* item(int index) const;
    void setItemText(int index, const QString& text);
    int itemIndex() const;
    // An index outside the items changes nothing.
    void setItemIndex(int index);

signals:
    // A different item was chosen (by the user or in code).
    void itemIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutItems();
    QList<QRadioButton*> buttons_;
    int columns_ = 1;
};

}  // namespace ui
