#pragma once
// Message boxes, file dialogs and modal showing all pass through one replaceable
// handler each, so that tests can answer them and see what was shown.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

class QDialog;
class QFileDialog;
class QWidget;

namespace ui {

enum class MsgIcon { None, Error, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

// A box's frame: a title and a close button, nothing to minimize or maximize
// (the flags say exactly which buttons the box wants).
inline constexpr Qt::WindowFlags BoxWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

struct MessageBoxRequest {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // The window that raised the box: the box stands centred over it.
    QWidget* owner = nullptr;
};

using MessageBoxHandler = std::function<MsgResult(const MessageBoxRequest&)>;

// The box's owner is the window that raised it: the active window, else the
// active modal one, else the window with the focus.
MsgResult messageBox(const QString& text, const QString& caption, MsgIcon icon = MsgIcon::None,
                     MsgButtons buttons = MsgButtons::Ok);
// A box about one entry: the field is brought into sight before it (the box then
// stands over the field's window) and again after it, with the focus.
MsgResult fieldBox(QWidget* field, const QString& text, const QString& caption, MsgIcon icon = MsgIcon::None,
                   MsgButtons buttons = MsgButtons::Ok);
// Brings up every page (of any tab control) that holds `w`, outermost first.
void showPagesOf(QWidget* w);
// Brings `field` into sight: its pages brought up, its window shown above the
// others and active, and the focus on it where it can take it.
void bringIntoSight(QWidget* field);
// Installs a handler and returns the previous one; an empty handler restores Qt's boxes.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// File dialogs. Filters are written "Description|*.ext|Description|*.ext"; the
// index is 1-based as in the data files' dialogs.
struct FileDialogRequest {
    QString title;
    QString directory;
    QString fileName;
    QString filter;
    int filterIndex = 1;
    QString defaultSuffix;
    bool overwritePrompt = false;
};
struct FileDialogResult {
    bool accepted = false;
    QString path;  // absolute path of the chosen file
    int filterIndex = 1;
};
using FileDialogHandler = std::function<FileDialogResult(const FileDialogRequest&, bool save)>;

FileDialogResult openFileDialog(const FileDialogRequest& request);
// Qt's own dialog for a request, as the real handler shows it: over the window
// that asked for it, its columns as wide as their headers and contents.
std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& request, bool save);
FileDialogResult saveFileDialog(const FileDialogRequest& request);
FileDialogHandler setFileDialogHandler(FileDialogHandler handler);
// Qt name filters ("Description (*.ext)") from a "Description|*.ext|..." filter.
QStringList qtNameFilters(const QString& filter);

// Modal showing: returns the dialog's result code (QDialog::Accepted/Rejected or
// the value given to done()).
using ModalHandler = std::function<int(QDialog*)>;
int showModal(QDialog* dialog);
ModalHandler setModalHandler(ModalHandler handler);

// Lets pending events run, as the windows do after a modal dialog returns.
void processMessages();

}  // namespace ui
