/*
 * Tries a grid of candidate positions for a window frame near a dialog and keeps the one with the
 * lowest score, compared term by term as a tuple. BesideFrame leaves the size alone and accepts
 * overlap where it must, while FreeFrameBeside may shrink the frame but takes only rooms clear of
 * the given rectangles. ControlFramesOf gathers control rectangles in the screen coordinates
 * BesideFrame expects. QRect's right() and bottom() are the last pixels inside, hence the + 1 for
 * the first pixel beyond.
 */
#include "ui/beside_placement.h"

#include <QWidget>
#include <algorithm>
#include <tuple>

namespace ui {

namespace {

int overlapArea(const QRect& a, const QRect& b) {
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : i.width() * i.height();
}

}  // namespace

QRect BesideFrame(const QRect& dialogFrame, const QSize& windowFrame, const QRect& screen,
                  const QList<QRect>& controls, const QList<QRect>& windows) {
    const int w = windowFrame.width(), h = windowFrame.height();
    // Kept on the screen; a window larger than the screen keeps its top left on it.
    const auto onScreenX = [&](int x) { return std::max(screen.left(), std::min(x, screen.right() + 1 - w)); };
    // The outer max wins when the window is too tall: on a screen of rows 0 to 1079, a height of
    // 1200 gives min(y, -120), then 0. std::clamp would be undefined with such crossed bounds.
    const auto onScreenY = [&](int y) { return std::max(screen.top(), std::min(y, screen.bottom() + 1 - h)); };
    const QPoint preferred(dialogFrame.right() + 1, onScreenY(dialogFrame.top()));

    // The places worth trying: beside, above and below the dialog, at the
    // screen's edges, and just clear of each control and each other window.
    QList<int> xs{dialogFrame.right() + 1, dialogFrame.left() - w, dialogFrame.left(), dialogFrame.right() + 1 - w,
                  screen.left(), screen.right() + 1 - w};
    QList<int> ys{dialogFrame.top(), dialogFrame.bottom() + 1, dialogFrame.top() - h, screen.top(),
                  screen.bottom() + 1 - h};
    for (const QList<QRect>* rects : {&controls, &windows}) {
        for (const QRect& c : *rects) {
            xs << c.right() + 1 << c.left() - w;
            ys << c.bottom() + 1 << c.top() - h;
        }
    }
    for (int& x : xs) x = onScreenX(x);
    for (int& y : ys) y = onScreenY(y);
    // Clamping folds many candidates onto the same edge, and std::unique drops only neighbouring
    // equals, so the sort must come first.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    QRect best;
    std::tuple<int, int, int, int, int> bestScore{};
    bool first = true;
    for (int x : xs) {
        for (int y : ys) {
            const QRect r(QPoint(x, y), windowFrame);
            const int covered = int(std::count_if(controls.begin(), controls.end(),
                                                  [&r](const QRect& c) { return c.intersects(r); }));
            // Tested on the clamped x: with the dialog's right at 1799, a width of 300 and a
            // screen ending at 1919, the candidate 1800 became 1620 and no longer counts as
            // beside.
            const bool beside = (x == dialogFrame.right() + 1 || x + w == dialogFrame.left()) &&
                                y <= dialogFrame.bottom() && y + h > dialogFrame.top();
            int hidden = 0;
            for (const QRect& other : windows) hidden += overlapArea(r, other);
            const int distance = std::abs(x - preferred.x()) + std::abs(y - preferred.y());
            // Earlier terms outweigh all later ones: covering three controls (0, 3, ...) beats
            // hiding one pixel of another window (1, 0, ...).
            const std::tuple<int, int, int, int, int> score{hidden, covered, beside ? 0 : 1,
                                                            overlapArea(r, dialogFrame), distance};
            if (first || score < bestScore) {
                best = r;
                bestScore = score;
                first = false;
            }
        }
    }
    return best;
}

QRect FreeFrameBeside(const QRect& dialogFrame, const QSize& wanted, const QSize& least, const QRect& screen,
                      const QList<QRect>& keepClear) {
    // The free rooms are bounded by the screen's edges and the edges of the
    // windows kept clear.
    QList<int> lefts{screen.left()}, rights{screen.right() + 1}, tops{screen.top()}, bottoms{screen.bottom() + 1};
    // Lefts and tops are the first pixel inside a room, rights and bottoms the first one past it.
    for (const QRect& k : keepClear) {
        lefts << k.right() + 1;
        rights << k.left();
        tops << k.bottom() + 1;
        bottoms << k.top();
    }
    const QPoint preferred(dialogFrame.right() + 1, dialogFrame.top());
    QRect best;
    std::tuple<int, int, int> bestScore{};
    for (int x0 : lefts) {
        for (int x1 : rights) {
            if (x0 < screen.left() || x1 > screen.right() + 1 || x1 - x0 < least.width()) continue;
            for (int y0 : tops) {
                for (int y1 : bottoms) {
                    if (y0 < screen.top() || y1 > screen.bottom() + 1 || y1 - y0 < least.height()) continue;
                    const QRect room(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
                    if (std::any_of(keepClear.begin(), keepClear.end(),
                                    [&room](const QRect& k) { return k.intersects(room); }))
                        continue;
                    const int w = std::min(wanted.width(), room.width()), h = std::min(wanted.height(), room.height());
                    // The room is at least w by h, so the clamp bounds cannot cross. In a room
                    // from 800 up to 1920, a width of 500 moves a preferred x of 1600 to 1420.
                    const QRect r(std::clamp(preferred.x(), x0, x1 - w), std::clamp(preferred.y(), y0, y1 - h), w, h);
                    const bool beside = (r.left() == dialogFrame.right() + 1 || r.right() + 1 == dialogFrame.left()) &&
                                        r.top() <= dialogFrame.bottom() && r.bottom() >= dialogFrame.top();
                    // The area is negated so that the larger frame scores lower; a small frame
                    // beside the dialog still beats a larger one elsewhere.
                    const std::tuple<int, int, int> score{beside ? 0 : 1, -w * h,
                                                          std::abs(r.x() - preferred.x()) + std::abs(r.y() - preferred.y())};
                    if (best.isEmpty() || score < bestScore) {
                        best = r;
                        bestScore = score;
                    }
                }
            }
        }
    }
    return best;
}

QList<QRect> ControlFramesOf(const QWidget* top) {
    QList<const QWidget*> controls;
    for (const QWidget* c : top->findChildren<QWidget*>()) {
        // Children that are windows of their own are left out, and since isVisible() needs visible
        // ancestors, a window not yet shown yields an empty list.
        if (c->window() != top || !c->isVisible() || c->focusPolicy() == Qt::NoFocus) continue;
        controls << c;
    }
    QList<QRect> frames;
    for (const QWidget* c : controls) {
        // A control that holds others (a tab control, an editable combo's edit) is
        // counted by what it holds.
        const bool holds = std::any_of(controls.begin(), controls.end(), [c](const QWidget* o) {
            // The walk starts at the parent, so a control never counts as holding itself, and it
            // passes through containers that are not in the list.
            for (const QWidget* p = o->parentWidget(); p; p = p->parentWidget())
                if (p == c) return true;
            return false;
        });
        if (!holds) frames << QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
    }
    return frames;
}

}  // namespace ui
