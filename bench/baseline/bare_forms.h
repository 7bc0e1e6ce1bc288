#pragma once
// The bare forms the baselines show, Qt Widgets only: a dialog of 20 edits and 20
// spin boxes with a Set button, and the rows of a 1500-row table. The baseline
// programs and the dialog benchmark build the same ones.
#include <QAbstractTableModel>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <vector>

struct BareDialog {
    static constexpr int Count = 20;
    QDialog dialog;
    std::vector<QLineEdit*> edits;
    std::vector<QSpinBox*> spins;
    QPushButton* set;

    BareDialog() {
        dialog.resize(400, 40 + 26 * Count);
        for (int i = 0; i < Count; ++i) {
            auto* edit = new QLineEdit(&dialog);
            edit->setGeometry(8, 8 + 26 * i, 80, 21);
            edit->setText(QString::number(i * 1.25, 'f', 2));
            auto* spin = new QSpinBox(&dialog);
            spin->setGeometry(96, 8 + 26 * i, 80, 21);
            spin->setRange(-32767, 32767);
            spin->setValue(i);
            edits.push_back(edit);
            spins.push_back(spin);
        }
        set = new QPushButton("Set", &dialog);
        set->setGeometry(8, 10 + 26 * Count, 75, 25);
        QObject::connect(set, &QPushButton::clicked, &dialog, &QDialog::accept);
    }
};

// 1500 rows of 8 columns; `changed` gives the first 20 rows new texts.
class BareRows : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1500; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return QString("%1.%2").arg(index.row()).arg(index.column() + round_);
    }
    void changed() {
        ++round_;
        emit dataChanged(index(0, 0), index(19, 7));
    }

private:
    int round_ = 0;
};
