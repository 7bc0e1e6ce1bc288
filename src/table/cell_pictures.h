#pragma once
// The table's cells as finished pictures. A reset or scroll repaints every cell in
// sight, and shaping a cell's text costs more than all the rest of its drawing;
// a cell whose look (text, size, font, colours, state) was drawn before is copied
// from the picture kept of it instead (kept from its second drawing on, so a
// cell drawn once costs no memory). Only cells drawn opaquely over their whole
// rectangle are kept, so a copy shows the same pixels as drawing them anew.
#include <QFont>
#include <QSize>
#include <QString>
#include <QPoint>

class QPainter;
class QRect;

namespace table {

// Everything a cell's pixels depend on besides its place.
struct CellLook {
    QString text;
    QSize size;
    QFont font;
    // What else the drawing reads: colours, alignment, style state, palette key.
    quint64 a = 0, b = 0, c = 0, d = 0;
    bool operator==(const CellLook&) const = default;
};
size_t qHash(const CellLook& look, size_t seed = 0);

// One cell's drawing: copies the picture of an earlier drawing of the same look
// at once (drawn()); otherwise painter() is where the cell is to be drawn, at its
// place (on a new picture that is kept and copied to the cell when this ends, or on
// the given painter itself where pictures are not used: painters that scale,
// rotate or blend, and looks that are not opaque).
class CellPicture {
public:
    CellPicture(QPainter* painter, const QRect& rect, CellLook look, bool opaque);
    ~CellPicture();
    CellPicture(const CellPicture&) = delete;
    CellPicture& operator=(const CellPicture&) = delete;
    bool drawn() const { return drawn_; }
    QPainter* painter() const { return target_; }

private:
    QPainter* painter_;
    QPainter* target_;
    QPoint at_;
    bool drawn_ = false;
    struct Picture;
    Picture* picture_ = nullptr;
    CellLook look_;
};

// For tests: keep no pictures (every cell drawn anew) while off.
void SetCellPicturesEnabled(bool on);

}  // namespace table
