/*
 * Shows message boxes, file dialogs and modal dialogs, each kind through a replaceable handler
 * held in a function-local static; while that handler is empty, Qt's own box or dialog answers.
 * messageBox and fieldBox meet in showBox, which settles the owner window first, so an installed
 * handler sees the same owner Qt's box would get. File requests go to makeFileDialog for setup and
 * come back as an absolute path with a 1-based filter index. The handler slots have no lock, so
 * installing and showing belong on the GUI thread.
 */
#include "ui/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "ui/help_viewer.h"
#include "ui/main_placement.h"

namespace ui {

namespace {

MsgResult showQtBox(const MessageBoxRequest& r) {
    // A child of the window that raised it: centred over that window and kept
    // above it.
    QMessageBox box(r.owner);
    // This replaces the whole set of flags the constructor chose. It has to come before exec,
    // because changing the flags of a visible widget hides it.
    box.setWindowFlags(BoxWindowFlags);
    box.setText(r.text);
    box.setWindowTitle(r.caption);
    switch (r.icon) {
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    // Starts empty, and the switch has no default: a value added to MsgButtons needs its own case
    // here, or the box gets none of the buttons asked for.
    QMessageBox::StandardButtons b;
    switch (r.buttons) {
        case MsgButtons::Ok: b = QMessageBox::Ok; break;
        case MsgButtons::OkCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case MsgButtons::AbortRetryIgnore: b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
        case MsgButtons::RetryCancel: b = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(b);
    switch (box.exec()) {
        case QMessageBox::Ok: return MsgResult::Ok;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Abort: return MsgResult::Abort;
        case QMessageBox::Retry: return MsgResult::Retry;
        case QMessageBox::Ignore: return MsgResult::Ignore;
        // Cancel has no case of its own: it and any code not listed above end here.
        default: return MsgResult::Cancel;
    }
}

// Made on first use, so a handler can be installed even while other statics are being set up. The
// reference lets the setter replace the stored function in place.
MessageBoxHandler& boxHandler() {
    static MessageBoxHandler h;
    return h;
}
FileDialogHandler& fileHandler() {
    static FileDialogHandler h;
    return h;
}
ModalHandler& modalHandler() {
    static ModalHandler h;
    return h;
}

}  // namespace

// Takes the parts in pairs, so "Text|*.txt;*.log" gives "Text (*.txt *.log)". A last part without
// a partner is dropped, and an empty filter gives an empty list. The order is kept, since the
// dialogs' filter index counts positions in this list.
QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Qt expects the patterns inside the parentheses to be separated by spaces.
        patterns.replace(';', ' ');
        const QString description = parts[i].trimmed();
        // A description that already ends in its pattern ("Data(*.dat)") shows it once.
        const QString shown = "(" + patterns + ")";
        // With "Data(*.dat)" and "*.dat", the 7 characters of "(*.dat)" are cut from 11, leaving
        // "Data", and the result is "Data (*.dat)". The size check keeps a description that is
        // nothing but the pattern from ending up with an empty name.
        if (description.endsWith(shown) && description.size() > shown.size()) {
            QString name = description.left(description.size() - shown.size()).trimmed();
            out << name + " " + shown;
        } else {
            out << description + " " + shown;
        }
    }
    return out;
}

namespace {

// Nothing shown yet (a box of the start): none, and the box stands mid-screen.
QWidget* raisingWindow() {
    // The first candidate that exists and is visible wins; a null or hidden one passes the turn to
    // the next, with the main window last.
    for (QWidget* w : {QApplication::activeWindow(), QApplication::activeModalWidget(),
                       QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, mainWindow()})
        if (w && w->isVisible()) return w;
    return nullptr;
}

// Qt's own file dialog sizes its columns for English texts and dates: in other
// languages they come out cut. Each column beside the name takes the width of its
// header and of what it shows, each time a folder is read.
void fitFileColumns(QFileDialog* dlg) {
    // Both are children of Qt's widget-based dialog, the view being found by its object name.
    // Where either is absent, the columns are left alone.
    auto* view = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dlg->findChild<QFileSystemModel*>();
    if (!view || !model) return;
    const auto fit = [view] {
        for (int c = 1; c < view->header()->count(); ++c) {
            // The cast is needed because QTreeView makes sizeHintForColumn protected while the
            // base class has it public; the virtual call still reaches the tree's version.
            const int needed = std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c),
                                        view->header()->sectionSizeHint(c));
            // Columns only grow: at 100 pixels, a need of 130 widens one and a need of 80 leaves
            // it.
            if (view->columnWidth(c) < needed) view->setColumnWidth(c, needed);
        }
    };
    // Queued, so the fit runs from the event loop, after the slots called directly for the same
    // signal. With the view as context, the connection ends when the view does.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, fit, Qt::QueuedConnection);
    fit();
}

// Qt's file model writes its dates in the system's locale; the dialog shows them
// in the chosen language's, as the rest of Qt's dialog speaks it.
class ChosenLocaleDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Column 3 is the modification date in QFileSystemModel. The index belongs to this proxy
        // and must be mapped before the file model can use it; QLocale() is the default locale
        // that ApplyQtLanguage sets.
        if (files && role == Qt::DisplayRole && index.column() == 3)
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

FileDialogResult showQtFileDialog(const FileDialogRequest& r, bool save) {
    const std::unique_ptr<QFileDialog> dlg = makeFileDialog(r, save);
    FileDialogResult res;
    // A cancelled dialog returns the untouched result: not accepted, an empty path and filter
    // index 1.
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return res;
    res.accepted = true;
    res.path = QFileInfo(dlg->selectedFiles().first()).absoluteFilePath();
    // indexOf counts from 0, so the second filter gives 1 + 1 = 2; a filter not in the list gives
    // -1 + 1 = 0.
    res.filterIndex = static_cast<int>(dlg->nameFilters().indexOf(dlg->selectedNameFilter())) + 1;
    return res;
}

MsgResult showBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons, QWidget* owner) {
    MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.icon = icon;
    r.buttons = buttons;
    // The owner is always a whole window, never the field itself. A hidden or null owner falls
    // back to the window in use.
    r.owner = owner && owner->isVisible() ? owner->window() : raisingWindow();
    return boxHandler() ? boxHandler()(r) : showQtBox(r);
}

}  // namespace

// The dialog is owned by the returned pointer but also has a parent window, so the caller must let
// it go before that window is destroyed.
std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& r, bool save) {
    // Over the window that asked for it, like a box.
    auto dlg = std::make_unique<QFileDialog>(raisingWindow(), r.title, r.directory);
    dlg->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtNameFilters(r.filter);
    dlg->setNameFilters(filters);
    // The filters must be set before one can be selected. Index 2 picks filters[1]; an index
    // outside the list leaves the dialog's own choice.
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dlg->selectNameFilter(filters[r.filterIndex - 1]);
    if (!r.defaultSuffix.isEmpty()) dlg->setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty()) dlg->selectFile(r.fileName);
    if (!r.overwritePrompt) dlg->setOption(QFileDialog::DontConfirmOverwrite);
    if (dlg->findChild<QFileSystemModel*>()) dlg->setProxyModel(new ChosenLocaleDates(dlg.get()));
    // Comes after the proxy is set, so that the widths are measured on the dates as they will be
    // shown.
    fitFileColumns(dlg.get());
    return dlg;
}

MsgResult messageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) {
    return showBox(text, caption, icon, buttons, nullptr);
}

// Walks up from the widget to its window. A tab page sits in a QStackedWidget whose parent is the
// QTabWidget, so that pair of parents marks a page. For a field on page B, inside tabs on page A,
// the walk meets B and then A; prepending turns this into A, B.
void showPagesOf(QWidget* w) {
    QList<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) pages.prepend({tabs, p});
    }
    for (const auto& [tabs, page] : pages)
        if (tabs->currentWidget() != page) tabs->setCurrentWidget(page);
}

void bringIntoSight(QWidget* field) {
    if (!field) return;
    QWidget* window = field->window();
    if (!window->isVisible()) return;
    showPagesOf(field);
    window->raise();
    window->activateWindow();
    // Tested only after the pages are brought up, since a field on a page behind another does not
    // count as visible.
    if (field->isEnabled() && field->isVisible() && field->focusPolicy() != Qt::NoFocus) field->setFocus();
}

MsgResult fieldBox(QWidget* field, const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) {
    // The box runs an event loop in which the field may be deleted. The pointer then turns null,
    // and the second bringIntoSight returns at once.
    const QPointer<QWidget> f = field;
    bringIntoSight(f);
    const MsgResult result = showBox(text, caption, icon, buttons, f);
    bringIntoSight(f);
    return result;
}

// Handing back the previous handler lets a caller put it back when done.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(boxHandler(), std::move(handler));
}

// One handler serves both opening and saving, told apart by the flag.
FileDialogResult openFileDialog(const FileDialogRequest& request) {
    return fileHandler() ? fileHandler()(request, false) : showQtFileDialog(request, false);
}

FileDialogResult saveFileDialog(const FileDialogRequest& request) {
    return fileHandler() ? fileHandler()(request, true) : showQtFileDialog(request, true);
}

FileDialogHandler setFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(fileHandler(), std::move(handler));
}

// The dialog is not deleted here; it stays with the caller.
int showModal(QDialog* dialog) {
    // A help being read follows the dialog, whoever shows it.
    helpFollows(dialog);
    if (modalHandler()) return modalHandler()(dialog);
    return dialog->exec();
}

ModalHandler setModalHandler(ModalHandler handler) {
    return std::exchange(modalHandler(), std::move(handler));
}

// Slots and timers may run inside this call, so callers must not count on their state being
// unchanged afterwards.
void processMessages() { QApplication::processEvents(); }

}  // namespace ui
