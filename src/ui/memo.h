#pragma once
// A multi-line text holder with line access. Used both as a visible memo and as a
// hidden buffer; the lines are the data, the widget shows them when visible.
#include <QPlainTextEdit>
#include <QStringList>

namespace ui {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);
    int lineCount() const { return static_cast<int>(lines_.size()); }
    QString line(int i) const { return i >= 0 && i < lines_.size() ? lines_[i] : QString(); }
    void addLine(const QString& line);
    void insertLine(int i, const QString& line);
    void deleteLine(int i);
    void setLine(int i, const QString& line);
    void clearLines() { setLines({}); }
    // All lines joined with CR LF, each one ended, as the forms save them.
    QString text() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void syncView();
    QStringList lines_;
    bool syncing_ = false;
};

}  // namespace ui
