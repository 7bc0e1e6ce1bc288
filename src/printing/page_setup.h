#pragma once
// The page setup dialog: paper, orientation, margins, cell height, font, the
// printed header items, the shipment column, the set-value colour and the
// comment. It lives for the run and keeps its settings only for the run; the
// report takes orientation, font and colour at once, the rest when the preview
// window is next shown.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "ui/lazy_form.h"

namespace printing {

// A sheet or a margin line of the paper picture.
class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent) : QWidget(parent) {}
    QColor Brush = Qt::white;
    QColor Pen = Qt::black;
    bool Outline = true;

protected:
    void paintEvent(QPaintEvent*) override;
};

class TPrintSetWindow : public QDialog {
    Q_OBJECT
public:
    explicit TPrintSetWindow(QWidget* owner = nullptr);

    QLabel *Label1, *Label11, *Label12, *Label2, *Label21, *Label3, *Label31, *Label32, *Label33, *Label34, *Label35,
        *Label36, *Label37;
    QLabel *MmLabel1, *MmLabel2, *MmLabel3, *MmLabel4, *MmLabel5, *PointLabel;
    QComboBox* PSize;
    QLineEdit* PSizeVal;
    QRadioButton *POrientP, *POrientL;
    QCheckBox *DayPrint, *TimePrint, *TypeFormPrint, *PageNoPrint, *CommentPrint, *DefValPrint;
    QLineEdit* Edit1;
    QPushButton* DBFontColor;
    QLabel* Panel1;
    QLineEdit *TopMarg, *BottomMarg, *LeftMarg, *RightMarg, *DBHeight;
    QComboBox *DBFont, *DBFontSize;
    TShape *Shape1, *Shape1U, *Shape1D, *Shape1L, *Shape1R;
    TShape *Shape2, *Shape2U, *Shape2D, *Shape2L, *Shape2R;

    // Whether the last validation failed.
    bool EntryError() const { return entryError_; }

    // Handlers.
    void PSizeChange();
    void PSizeExit();
    void POrientPClick();
    void POrientLClick();
    void MarginEnter(QLineEdit* box);
    void MarginExit(QLineEdit* box);
    void MarginKeyPress(QLineEdit* box);
    void TopMargExit() { MarginExit(TopMarg); }
    void BottomMargExit() { MarginExit(BottomMarg); }
    void LeftMargExit() { MarginExit(LeftMarg); }
    void RightMargExit() { MarginExit(RightMarg); }
    void DBHeightExit();
    void DBFontClick();
    void DBFontExit();
    void DBFontSizeExit();
    void CommentPrintClick();
    void DBFontColorClick();
    // True when every box passes; each failure shows its message.
    bool FormCloseQuery();

    void done(int r) override;

signals:
    void activated();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void ApplyLanguage();
    void SetDefaults();
    // The two lines (portrait and landscape) of a margin box.
    std::pair<TShape*, TShape*> LinesOf(QLineEdit* box) const;
    void PlaceMarginLines(QLineEdit* box, int margin);
    void PaintLines(QLineEdit* box, const QColor& colour);
    // Validates a margin; `setFlag` says whether the error flag follows.
    bool CheckMargin(QLineEdit* box, bool setFlag);
    bool CheckWhole(QLineEdit* box, int low, int high, QWidget* focus);
    void Refuse(int message, QWidget* focus);
    bool entryError_ = false;
    bool checking_ = false;
};

// Created when first needed (the start does not show it).
extern ui::LazyForm<TPrintSetWindow> PrintSetWindow;

}  // namespace printing
