/*
 * Keeps a list of radio buttons and places them by hand in columns. The checked button is the only
 * record of the choice: itemIndex searches for it, and both clicks and setItemIndex report through
 * its toggled signal.
 */
#include "ui/radio_group.h"

#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {}

void RadioGroup::setItems(const QStringList& items, int columns) {
    qDeleteAll(buttons_);
    buttons_.clear();
    columns_ = std::max(columns, 1);
    for (const QString& text : items) {
        auto* b = new QRadioButton(text, this);
        // A change toggles two buttons, the old one off and the new one on; reporting only the one
        // turned on gives a single signal.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) emit itemIndexChanged(itemIndex());
        });
        buttons_ << b;
    }
    layoutItems();
}

QRadioButton* RadioGroup::item(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void RadioGroup::setItemText(int index, const QString& text) {
    if (QRadioButton* b = item(index)) b->setText(text);
}

int RadioGroup::itemIndex() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i;
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (QRadioButton* b = item(index)) b->setChecked(true);
}

void RadioGroup::resizeEvent(QResizeEvent* e) {
    QGroupBox::resizeEvent(e);
    layoutItems();
}

// Five items in two columns make (5 + 1) / 2 = 3 rows, so item 4 lands in column 1, row 1.
void RadioGroup::layoutItems() {
    if (buttons_.isEmpty()) return;
    // Items fill the area below the caption, column by column.
    const int rows = (static_cast<int>(buttons_.size()) + columns_ - 1) / columns_;
    // An untitled group has no caption line to leave room for.
    const int top = title().isEmpty() ? 6 : 16, left = 8;
    const int colWidth = std::max((width() - 2 * left) / columns_, 1);
    // Rows stay between 18 and 20 pixels high: a titled group 100 high with 3 rows has 80 / 3 = 26
    // each, cut to 20.
    const int rowHeight = std::max(std::min((height() - top - 4) / std::max(rows, 1), 20), 18);
    for (int i = 0; i < buttons_.size(); ++i) {
        const int col = i / rows, row = i % rows;
        buttons_[i]->setGeometry(left + col * colWidth, top + row * rowHeight, colWidth, 18);
    }
}

}  // namespace ui
