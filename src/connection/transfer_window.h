#pragma once
// The transfer window: the modal progress window through which Parameter Import,
// Export and Compare run. It lives for the whole run; each showing prepares one
// transfer of the mode in TransferMode over the rows 0 to CommRange, and Start runs
// it, one transaction per row, writing the outcome into the result window
// (ResultForm1), which the starter creates before and frees after.
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "connection/transfer_options.h"
#include "link/serial_transport.h"

namespace connection {

class TWorkBar : public QDialog {
    Q_OBJECT
public:
    explicit TWorkBar(QWidget* owner = nullptr);

    QLabel* Label1;        // prompt before Start, running text during the transfer
    QLabel* Label2;        // note during an export of the changed parameters only
    QProgressBar* ProgressBar1;
    QPushButton* StBtn;    // Start
    QPushButton* Button1;  // Cancel

    // Texts of the run, loaded at every showing.
    int ResultColumnWidth = 10;
    QString Info1Text, Info2Text, Info3Text, BuffText;
    // Headings of the rows a run did not reach: stopped by the person, or ended by
    // a line that is gone.
    QString Info4Text, Info5Text;
    QString Result1Text, Result2Text, Result3Text;
    QString ResultHeader;

    void ApplyLanguage();
    void FormShow();
    // Runs the transfer of TransferMode; the window closes at the end.
    void StBtnClick();
    // Cancel: closes without any transfer; during a run it stops the run.
    void Button1Click();

    bool Running() const { return running_; }
    // The last run was stopped before its last row.
    bool Stopped() const { return stoppedAt_ >= 0; }
    // Counts of the last run.
    int ErrorCount() const { return errors_; }
    int DifferenceCount() const { return differences_; }

signals:
    // The window became the active one (the main window unticks its table item).
    void activated();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    enum class Answer { Go, Retry, Abort };
    enum class Step { Next, Stop, Abort };
    using Values = std::vector<std::optional<qint64>>;

    void FormCreate();
    void RunImport();
    void RunExport();
    void RunCompare();
    // Reads `rows` as one run (see table::ReadRun), each with its box after a
    // failure; `values` holds each row's value once it counts, nothing where the
    // read failed or its value did not count (listed by `listError`). Rows past
    // a stop or a lost line keep nothing. `first`: the rows of the run's own
    // loop, which move the bar; `next`: where a stop during it leaves the run.
    Step ReadRows(const std::vector<int>& rows, bool first, int next, Values& values,
                  const std::function<void(int)>& listError);
    // The box after a failed row or a difference, when its option asks for it.
    Answer Ask(int messageFirst, int index, bool show);
    // The box of Ask with its first lines given (Abort, Retry, Ignore).
    Answer AskAbout(const QString& what);
    void Progress(int index);
    void SetRunningText(const QString& text);
    void KeepAlive(bool force);
    void Abort();
    // Asks a running transfer to stop: the row under way ends at once.
    void RequestStop();
    // After the loop of a stopped run: the rows from stoppedAt_ on, as `sent` tells
    // which of them the run would have transferred, are listed and marked as not
    // done.
    void ListNotDone(int last, const std::function<bool(int)>& sent);
    // The current row's transaction was given up at a stop: the row was not
    // handled.
    bool StoppedDuring(int index);
    // The current row's request could not reach the line (the port is gone): the
    // run ends there, as a stopped one, after a box that says so.
    bool LineGoneAt(int index);
    void AutoSave(bool needed);
    void Finish();

    QString ErrorLine(int index) const;
    // The error lines of the rows listed as failed, in row order; the list is
    // emptied.
    void AppendErrorLines(std::vector<int>& rows, const std::function<void(const QString&)>& append) const;
    QString DifferenceLine(int index, qint64 inverterValue, qint64 fileValue) const;
    QString RowName(int index) const;
    QString RowFunction(int index) const;

    TransferOptions options_;
    bool running_ = false;
    int errors_ = 0;
    int differences_ = 0;
    QElapsedTimer sinceRepaint_;
    qlink::WaitStop stop_;
    int stoppedAt_ = -1;   // first row a stopped run did not handle; -1: not stopped
    bool lineGone_ = false;  // the run ended because its line is gone
};

extern TWorkBar* WorkBar;

// Text helpers of the result lines.
// Spaces in front up to `width` characters; a longer text stays as it is.
QString PadLeft(const QString& text, int width);
// "name: function".
QString ResultErrorLine(const QString& name, const QString& function);
// "name: inverter ,file  (function)", a name of two or three characters filled to four;
// where the language shows a decimal comma the two values are parted by ";" (as in
// the CSV table), so that "12,50 ;    0,00" reads as two numbers.
QString ResultDifferenceLine(const QString& name, const QString& inverterDisplay, const QString& fileDisplay,
                             const QString& function);
// Six spaces, the first two titles padded to 10 with two spaces after each, the third.
QString ResultHeaderLine(const QString& title1, const QString& title2, const QString& title3);

}  // namespace connection
