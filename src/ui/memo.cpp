/*
 * The list of lines holds the text and the edit widget mirrors it while visible: calls change the
 * list, then refill the view, and typing rebuilds the list.
 */
#include "ui/memo.h"

namespace ui {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // A refill's own signal must not rebuild the list: a single empty line joins to "" and
        // would come back as no lines.
        if (syncing_) return;
        const QString t = toPlainText();
        lines_ = t.isEmpty() ? QStringList() : t.split('\n');
    });
}

void Memo::syncView() {
    if (!isVisible()) return;
    syncing_ = true;
    setPlainText(lines_.join('\n'));
    syncing_ = false;
}

void Memo::setLines(const QStringList& lines) {
    lines_ = lines;
    syncView();
}

void Memo::addLine(const QString& line) {
    lines_ << line;
    syncView();
}

void Memo::insertLine(int i, const QString& line) {
    lines_.insert(std::clamp<qsizetype>(i, 0, lines_.size()), line);
    syncView();
}

void Memo::deleteLine(int i) {
    if (i < 0 || i >= lines_.size()) return;
    lines_.removeAt(i);
    syncView();
}

void Memo::setLine(int i, const QString& line) {
    if (i < 0 || i >= lines_.size()) return;
    lines_[i] = line;
    syncView();
}

QString Memo::text() const {
    QString out;
    for (const QString& l : lines_) out += l + "\r\n";
    return out;
}

void Memo::showEvent(QShowEvent* e) {
    QPlainTextEdit::showEvent(e);
    // Brings in the changes made while hidden, which syncView skipped.
    syncView();
}

}  // namespace ui
