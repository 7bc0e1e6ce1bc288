#pragma once
// The result window of an import, export or comparison: the result text, which the
// transfer window appends while the window is still hidden, with Print, Save and
// Copy. The same Save writes the result text file automatically at the end of a
// run when the options ask for it.
#include <QDateTime>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

class QMenu;
class QAction;
class QPrinter;

namespace connection {

class TResultForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TResultForm1(QWidget* owner = nullptr);
    ~TResultForm1() override;

    QPlainTextEdit* ResultDisp;  // the result text
    QPlainTextEdit* ResultBuff;  // never shown: a comparison's error list
    QPushButton* Button1;        // Print
    QPushButton* Button2;        // Save
    QMenu* PopupMenu1;
    QAction* PopRepCopy;

    QString PrintTitle;

    // The main window's Print command, as the Print button follows it at showing.
    void SetPrintAllowed(bool allowed) { printAllowed_ = allowed; }

    void ApplyLanguage();
    void FormShow();
    // Save: under the automatic name when the option asks for it, else through the
    // save dialog. True when a file was written; a failure is reported in a box.
    bool Button2Click();
    // Print: the whole text as one job titled PrintTitle. False when nothing was printed.
    bool Button1Click();
    // Copies the selected part of the text; nothing when nothing is selected.
    void PopRepCopyClick();

    // Appending while the window is hidden.
    void AppendLine(const QString& line);
    void AppendBuffLine(const QString& line);
    // The text as lines, as Save writes them.
    QStringList ResultLines() const;
    // The file the last successful Save wrote.
    QString LastSavedPath() const { return lastSaved_; }

    // Writes lines to `path` with CR LF through a temporary file; the hourglass
    // shows meanwhile. A failure is reported in a box and leaves an old file whole.
    static bool WriteResultFile(const QString& path, const QStringList& lines);

signals:
    // The window became the active one (the main window unticks its table item).
    void activated();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool printAllowed_ = true;
    QString saveFilter_;
    QString lastSaved_;
};

extern TResultForm1* ResultForm1;

// The automatic name of a result text file in `folder`: the full local date and
// time, "2026-03-05_09h07m03s.txt"; a name already taken gets "_2", "_3", ... so
// that no earlier result is replaced.
QString AutomaticResultName(const QString& folder, const QDateTime& when);

// The clock of the automatic name (replaceable for tests).
using ResultClock = std::function<QDateTime()>;
ResultClock SetResultClock(ResultClock clock);

// Printing: the handler prepares the printer (the real one asks with the print
// dialog) and returns false to cancel. Tests install one that prints to PDF.
using PrinterSetupHandler = std::function<bool(QPrinter& printer, QWidget* parent)>;
PrinterSetupHandler SetPrinterSetupHandler(PrinterSetupHandler handler);

}  // namespace connection
