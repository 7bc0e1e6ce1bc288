#pragma once
// The program entry's steps, kept apart from main() so that tests can run them.
#include <QApplication>
#include <QString>
#include <QStringList>

namespace connection {
struct TransferOptions;
}

namespace platform {
class SingleInstanceLock;
}

namespace app {

// Takes the single-instance lock; when another copy holds it, shows "Already
// running." and returns false.
bool AcquireSingleInstance(platform::SingleInstanceLock& lock);

// The working folder: the current directory when it holds "dat" and "lng",
// otherwise the data folder beside the program.
QString ChooseWorkingFolder(const QString& currentDir, const QString& programDir);

// What the program does between the single-instance lock and its first window:
// its name and font, the working folder, and the parameter data file named on the
// command line (the second of `arguments`, the first being the program).
void PrepareRun(const QStringList& arguments);

// Sets every layer's run-wide values back to their state before the first window
// (tests start runs one after another in one process).
void ResetAllRunState();

// The transfer options as the options form's boxes hold them; the settings file's
// once that form is gone.
connection::TransferOptions OptionsFormTransferOptions();

// Creates the windows that live for the whole run, in their fixed order.
void CreateAutoForms();

// Frees them again in the reverse order (tests run several starts in one process).
void DestroyAutoForms();

// Sets the application font the forms were laid out for.
void ApplyApplicationFont();

// The application object: an exception escaping an event handler is shown in a
// box and the message loop goes on.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an exception's text the way the message loop does.
void ShowException(const std::exception& e);

}  // namespace app
