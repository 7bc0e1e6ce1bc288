#pragma once
// The main window: a strip of menus and tool buttons at the top of the screen.
// Its creation decides which inverter the run works on and loads its data.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "ui/memo.h"
#include "ui/radio_group.h"

namespace app {

class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(QWidget* owner = nullptr);

    QToolBar* ToolBar1;
    QToolButton* ToolBline;
    QLabel* Label4;
    QComboBox* cbPrinter;
    ui::Memo* FileBuffer1;
    ui::Memo* FileBuffer2;
    ui::Memo* FileBuffer3;
    ui::Memo* FileBuffer4;
    ui::RadioGroup* RadioGroup1;
    QCheckBox* DBVsbl;
    QCheckBox* ParaTableAct;
    QCheckBox* CommentsChk;
    QLineEdit* CommentsBuff;
    QComboBox* CapPara;
    QComboBox* CapParaR;
    QComboBox* ListBuff;

    // The line indicator's image: 0 failed, 1 idle, 2 busy.
    int LineImage() const { return lineImage_; }
    void SetLineImage(int image);

    void FormCreate();
    void StartInteractive();
    void ReadFilePaths();
    void LoadInvFile();
    void LoadCapFile();
    void BuildUserParams();
    void FormShow();

    static int FindParaIndex(const QString& comNo);
    static QString ResolveParaDefault(const QString& comNo, int index, QString& out);
    static void SplitCsvLine(const QString& line, QStringList& fields);

protected:
    void showEvent(QShowEvent* e) override;

private:
    int lineImage_ = 1;
    bool shown_ = false;
    bool restartPending_ = false;
};

extern TMain* Main;

}  // namespace app
