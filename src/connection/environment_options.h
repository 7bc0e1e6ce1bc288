#pragma once
// The environment options: the program's options are the controls of this form,
// which every part reads directly. Creating the form loads them from [Options] of
// the settings file and applies three at once (the result-saving box, the
// maintenance option, the file-type registration); closing writes them back.
#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "platform/file_type.h"
#include "ui/up_down.h"

namespace connection {

class TQDTOption : public QDialog {
    Q_OBJECT
public:
    explicit TQDTOption(QWidget* owner = nullptr);

    QTabWidget* PageControl1;
    QColorDialog* ColorDialog1 = nullptr;  // built when first needed

    QWidget* TabSheet1;
    QLabel* Label4;
    QFrame* Bevel1;
    QCheckBox* StartLang;
    QCheckBox* StartInv;
    QCheckBox* PrinterChk;
    QLabel* Label1;
    QFrame* Bevel3;
    QCheckBox* TypCapChk;
    QCheckBox* EEPWriteEnable;
    QCheckBox* WriteNotChgPara;
    QCheckBox* ParaErrDisp;
    QCheckBox* ParaResult;
    QCheckBox* CompMsgDisp;
    QCheckBox* CompResult;
    QFrame* Bevel6;
    QCheckBox* SUMode;
    QLabel* Label14;
    QLabel* Label15;

    QWidget* TabSheet2;
    QLabel* Label22;
    QFrame* Bevel2;
    QCheckBox* SaveNotChgPara;
    QCheckBox* ParaSkipSave;
    QCheckBox* FileRegist;
    QLabel* Label2;
    QFrame* Bevel4;
    QCheckBox* ParaEnt;
    QLabel* Label3;
    QLineEdit* Edit1;
    ui::UpDown* UndoMaxSet;

    QWidget* TabSheet4;
    QCheckBox* MainteClear;
    QCheckBox* DispBuffer;
    QLabel* Label8;
    QLabel* Label24;
    QFrame* PCellC;
    QLabel* PCell;
    QLabel* Label25;
    QFrame* PBackC;
    QLabel* PBack;
    QCheckBox* ShowTBFM;

    // Brush colour of a colour sample (PCellC, PBackC).
    static QColor ShapeColor(const QFrame* shape);
    static void SetShapeColor(QFrame* shape, const QColor& c);
    // Colours as the settings file keeps them: 0x00BBGGRR.
    static int ColorToValue(const QColor& c);
    static QColor ValueToColor(int value);

    // The administrator tab (TabSheet4): the maintenance dialog's master level shows
    // it and it then stays visible for the run; hiding it (New) ends that.
    void SetAdminTabVisible(bool visible);
    bool AdminTabVisible() const;

    // The parameter data file type as this program registers it.
    static platform::FileTypeSpec ParaFileType();

    // Handlers.
    void FormShow();
    void FormActivate();
    void ParaResultClick();
    void SUModeClick();
    void FileRegistClick();
    void Edit1Exit();
    void Edit1KeyPress(int key);
    bool FormCloseQuery();
    void FormClose();
    void DispBufferClick();
    void PCellDblClick();
    void PBackDblClick();

    bool UndoEntryRejected() const { return UndoEditError != 0; }

signals:
    // The form became the active window (the main window unticks its table item).
    void activated();

public slots:
    // The window's close button, Esc and close() all end here: the entry is
    // checked, and only a valid one lets the form close and write the options.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildComponents();
    void FormCreate();
    void ApplyLanguage();
    void LoadOptions();
    void PickColor(QFrame* shape);

    quint8 UndoEditError = 0;
    bool inEdit1Exit_ = false;
    bool adminShownByMaster_ = false;
};

extern TQDTOption* QDTOption;

}  // namespace connection
