#include "support/help_check.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>
#include <algorithm>

namespace testing_ui {

namespace {
QString text(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The block that holds the anchor `topic`; the first block for none.
QTextBlock topicBlock(const QTextDocument* doc, const QString& topic) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (topic.isEmpty() && !b.text().isEmpty()) return b;
        // The anchor before a heading is the block's, or its first letter's.
        if (b.charFormat().anchorNames().contains(topic)) return b;
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().anchorNames().contains(topic)) return b;
    }
    return {};
}

// Empty when the topic's heading is the first thing in the view and wholly in it.
QString headingAtTop(QTextBrowser* help, const QString& topic) {
    const QTextDocument* doc = help->document();
    const QTextBlock block = topicBlock(doc, topic);
    if (!block.isValid()) return "no topic \"" + topic + "\" on the page";
    const int scroll = help->verticalScrollBar()->value();
    const QRectF rect = doc->documentLayout()->blockBoundingRect(block).translated(0, -scroll);
    QTextBlock before = block.previous();
    while (before.isValid() && before.text().isEmpty()) before = before.previous();
    const double beforeBottom =
        before.isValid() ? doc->documentLayout()->blockBoundingRect(before).bottom() - scroll : -1;
    if (beforeBottom > 0.5 || rect.top() < -0.5 || rect.bottom() > help->viewport()->height())
        return QString("heading \"%1\" at %2 in the view, the text before it (\"%3\") ending at %4")
            .arg(block.text())
            .arg(rect.top())
            .arg(before.text().left(20))
            .arg(beforeBottom);
    return {};
}
}  // namespace

QTextBrowser* helpWindow() {
    // A closed one may wait for its deletion beside the one shown.
    QTextBrowser* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "HelpWindow" && (!found || top->isVisible())) found = qobject_cast<QTextBrowser*>(top);
    return found;
}

QString helpProblems(const QWidget* from, const QString& topic) {
    QTextBrowser* help = helpWindow();
    if (!help || !from) return "no help window";
    QStringList out;
    if (!help->isVisible()) out << "not shown";
    if (!from->isVisible()) out << "the window it was asked from is closed";
    const QWindow* handle = help->windowHandle();
    const QWindow* fromHandle = from->window()->windowHandle();
    if (!handle || !fromHandle || handle->transientParent() != fromHandle)
        out << "not kept above the window it was asked from (its transient parent is another window)";
    const QRect frame = help->frameGeometry(), fromFrame = from->window()->frameGeometry();
    const QRect screen = from->screen()->availableGeometry();
    const bool room = std::max(screen.right() - fromFrame.right(), fromFrame.left() - screen.left()) >= frame.width();
    if (room && frame.intersects(fromFrame)) out << "frame " + text(frame) + " over the frame " + text(fromFrame);
    if (!screen.contains(frame)) out << "frame " + text(frame) + " off the screen " + text(screen);
    const QString top = headingAtTop(help, topic);
    if (!top.isEmpty()) out << top;
    // A key through the window system, as a person's comes: a window that a modal
    // one blocks never sees it.
    if (handle) {
        QScrollBar* bar = help->verticalScrollBar();
        const int before = bar->value();
        QTest::keyClick(const_cast<QWindow*>(handle), before > 0 ? Qt::Key_Home : Qt::Key_End);
        if (bar->value() == before) out << "takes no keys";
    }
    return out.join("; ");
}

}  // namespace testing_ui
