/*
 * Shows the store's parameters as a grid window and keeps the marks and limits derived from their
 * values in step. ResetTable is the centre: it clears marks, then either handles just the rows
 * written since the last reset or rebuilds the view through BuildTable and RefreshLimits. Store
 * changes arrive in StoreChanged, which notes written rows and redraws them, but ignores the
 * table's own writes while building_ is set. Two numberings meet here: parameter i lives in store
 * row i + 1, while its grid row depends on the view and is translated by the model.
 */
#include "table/parameter_table.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QAbstractButton>
#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/main_placement.h"
#include "table/cell_pictures.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/grid_header.h"
#include "table/para_io.h"
#include "table/value_format.h"
#include "table/value_routines.h"
#include "ui/hourglass.h"
#include "ui/language.h"
#include "ui/components.h"
#include "ui/message_box.h"

using namespace store;

namespace table {

// Stays null until it is set from outside the class; code that can run without the window tests it
// first.
TParameter* Parameter = nullptr;

namespace {

constexpr Qt::WindowStates kWholeScreen = Qt::WindowMaximized | Qt::WindowFullScreen;

// The first store row holds no parameter, hence the + 1: with 101 rows the indexes 0 to 99 pass.
// Both tables are tested, since definitions and values have row counts of their own.
bool isStoreIndex(int index) {
    return Parameters && index >= 0 && index + 1 < Parameters->Store->definitionRows() &&
           index + 1 < Parameters->Store->valueRows();
}

// "12" becomes "0012", so numbers written with and without leading zeros compare equal; longer
// texts stay as they are.
QString padComNo(QString comNo) {
    while (comNo.size() < 4) comNo.prepend(QLatin1Char('0'));
    return comNo;
}

// FindParaIndex of the parameter's own ComNo and of the one its limit names, as
// the store keeps them.
int ownParameter(int index) {
    const ParaStore& s = *Parameters->Store;
    // When the window's store is not TheStore, the search goes by text through FindParaIndex.
    // Otherwise the store's own lookup is used, and a hit past LastIndex counts as not found.
    if (TheStore != &s) return FindParaIndex(s.paraCell(PD_ComNo, index));
    const int found = s.findOwn(index);
    return found <= LastIndex ? found : -1;
}
int namedParameter(int index, bool high) {
    const ParaStore& s = *Parameters->Store;
    if (TheStore != &s) return FindParaIndex(s.paraCell(high ? PD_High : PD_Low, index));
    const int found = s.findLimit(index, high);
    return found <= LastIndex ? found : -1;
}

// The limits as the store resolves them (nothing when a limit text is no number).
std::optional<double> highLimit(int index) { return Parameters->Store->highLimitIfNumber(index); }
std::optional<double> lowLimit(int index) { return Parameters->Store->lowLimitIfNumber(index); }

// The table's cells: fixed cells as headers, the others as the table's state
// function says.
class TableCellDelegate : public FixedCellDelegate {
public:
    TableCellDelegate(TParameter* table, QObject* parent) : FixedCellDelegate(parent), table_(table) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const CellStyle s = table_->CellStyleAt(index.column(), index.row(), selected);
        if (s.fixed) {
            FixedCellDelegate::paint(painter, option, index);
            return;
        }
        const QColor back = s.background.value_or(option.palette.color(QPalette::Base));
        const QColor pen = s.text.value_or(option.palette.color(QPalette::Text));
        const TParameter::CellText shown = table_->CellTextAt(index.column(), index.row(), option.rect.width());
        const QFont& f = shown.font;
        QString text = shown.text;
        const int flags = static_cast<int>(s.alignment | Qt::TextSingleLine);
        // The text, font, colours and flags handed over are what the drawing below depends on
        // besides the rectangle. Anything new that changes a cell's look has to be added here,
        // since a true drawn() ends the painting before the code below runs.
        CellPicture picture(painter, option.rect,
                            {text, {}, f, quint64(back.rgba64()), quint64(pen.rgba64()), quint64(flags), 0},
                            back.alpha() == 255);
        if (picture.drawn()) return;
        QPainter* p = picture.painter();
        p->save();
        p->setClipRect(option.rect);
        p->fillRect(option.rect, back);
        p->setFont(f);
        p->setPen(pen);
        // A name wider than its cell is shown cut with an ellipsis; the whole
        // text is its tooltip. The other texts are narrowed to fit.
        if (index.column() == 2) text = QFontMetrics(f).elidedText(text, Qt::ElideRight, option.rect.width());
        p->drawText(option.rect, flags, text);
        p->restore();
    }
    // The pointer resting on a cut cell shows its whole text.
    bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (e->type() != QEvent::ToolTip || !view) return FixedCellDelegate::helpEvent(e, view, option, index);
        if (table_->CellStyleAt(index.column(), index.row(), false).fixed) return false;
        const TParameter::CellText shown = table_->CellTextAt(index.column(), index.row(), option.rect.width());
        // Measured with the text and font that paint uses, so the tooltip appears just for cells
        // too narrow for their text. A tooltip left from a neighbouring cell is hidden.
        if (QFontMetricsF(shown.font).horizontalAdvance(shown.text) <= option.rect.width()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(e->globalPos(), shown.text, view->viewport(), option.rect);
        return true;
    }

private:
    TParameter* table_;
};

}  // namespace

// The order matters: the components must exist before FormCreate fills them, and the default
// callbacks too, because ResetTable asks UndoDepth. The later FollowStore serves the case that
// FormCreate returned early on StartAborted; otherwise ResetTable has already connected the
// present store and the call does nothing.
TParameter::TParameter(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("Parameter");
    setWindowTitle("Parameter Table");
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(639, 250);
    resize(631, 376);
    setAcceptDrops(true);
    BuildComponents();
    UndoDepth = [] { return 10; };
    MoveOnEnter = [] { return true; };
    ValueCellColour = [] { return QColor(255, 255, 255); };
    DataCellColour = [] { return QColor(255, 255, 224); };
    FormCreate();
    FollowStore();
    // The setting dialogs' refresh after they showed or wrote values: the
    // 'Changed' Only state kept over the reset.
    SetTableRefresh([] {
        // The callback captures no window and goes through the global pointer, so it does nothing
        // while that is null. The checkmark is saved first because ResetTable clears it.
        if (!Parameter) return;
        ChgDispSaved = Parameter->PopChgDisp->isChecked();
        Parameter->ResetTable();
        if (ChgDispSaved) Parameter->PopChgDispClick();
    });
}

// Repeated calls for the same store return at once. For a new store nothing learnt about rows or
// named limits holds, so both are marked unknown and the next reset is a full build. The old
// connection is dropped, or changes of the previous store would still arrive here.
void TParameter::FollowStore() {
    if (!Parameters || followed_ == Parameters->Store.get()) return;
    allWritten_ = true;
    namedLimitsKnown_ = false;
    QObject::disconnect(storeLink_);
    followed_ = Parameters->Store.get();
    storeLink_ = connect(followed_, &ParaStore::changed, this,
                         [this](int tables, int first, int last, bool reshaped) { StoreChanged(tables, first, last, reshaped); });
}

void TParameter::StoreChanged(int tables, int firstRow, int lastRow, bool reshaped) {
    // The table's own builds redraw what they change when they are done.
    if (building_ || !Parameters) return;
    const int rows = Parameters->Store->valueRows();
    // New definitions can alter the limits or default of rows that were not written themselves, so
    // notes on single rows are no longer enough.
    if (reshaped || (tables & ParaStore::Definitions)) {
        allWritten_ = true;
        namedLimitsKnown_ = false;
    } else if (!allWritten_) {
        // written_ has one entry per store row, the first row included; another row count means
        // the notes no longer match the rows.
        if (static_cast<int>(written_.size()) != rows) allWritten_ = true;
        else
            for (int r = std::max(firstRow, 0); r <= std::min(lastRow, rows - 1); ++r) written_[static_cast<size_t>(r)] = 1;
    }
    // Only drawn anew, never written back: the marks and the stored limits are
    // brought in step by the table refresh of whoever wrote.
    if (reshaped || !namedLimitsKnown_) {
        // Without the named limits it is unknown which other rows depend on the written ones, so
        // the model gets the plain range.
        model_->storeChanged(firstRow, lastRow, reshaped);
        return;
    }
    std::vector<int> gridRows;
    for (int r = std::max(firstRow, 1); r <= lastRow; ++r)
        if (const int g = model_->gridRowOf(r - 1); g > 0) gridRows.push_back(g);
    // A row whose limit names a written parameter depends on it too. If parameter 7 takes its high
    // limit from parameter 3, a write to store row 4 redraws the grid rows of both.
    for (const auto& [index, ref] : namedLimits_)
        if (ref + 1 >= firstRow && ref + 1 <= lastRow)
            if (const int g = model_->gridRowOf(index); g > 0) gridRows.push_back(g);
    model_->redrawRows(std::move(gridRows));
}

// Collects pairs of a parameter and the one its limit names. A parameter with two named limits
// appears twice, and names that are not found are left out. The names come from the definitions,
// so the list stays valid while just values change.
void TParameter::NoteNamedLimits() {
    namedLimits_.clear();
    const ParaStore& s = *Parameters->Store;
    // 101 value rows hold the parameters 0 to 99, hence less 2.
    const int last = std::min(DisplayRange, s.valueRows() - 2);
    for (int i = 0; i <= last && i + 1 < s.definitionRows(); ++i) {
        if (s.paraCell(PD_HIndex, i) != QLatin1String("0"))
            if (const int ref = namedParameter(i, true); ref >= 0) namedLimits_.emplace_back(i, ref);
        if (s.paraCell(PD_LIndex, i) != QLatin1String("0"))
            if (const int ref = namedParameter(i, false); ref >= 0) namedLimits_.emplace_back(i, ref);
    }
    namedLimitsKnown_ = true;
}

// Tries the short way of a reset and returns false, with nothing changed, when a full build is
// needed. It relies on ResetTable having set building_, as its own writes would otherwise be noted
// in written_ and redrawn while they are made.
bool TParameter::ResetWrittenRows() {
    ParaStore& s = *Parameters->Store;
    const int last = std::min(DisplayRange, s.valueRows() - 2);
    // The view a full build would make: every parameter up to the display range,
    // as the last reset left it, with nothing to say about numbers.
    if (allWritten_ || BlindMode || !numbersClean_ || !namedLimitsKnown_ || resetRange_ != DisplayRange ||
        static_cast<int>(written_.size()) != s.valueRows() || DummyList->lines() != resetFindList_)
        return false;
    // The grid must show parameter r in row r + 1, because the redraw list below is made as index
    // + 1. A view that leaves parameters out fails here.
    const std::vector<int>& rows = model_->rows();
    if (static_cast<int>(rows.size()) != DisplayRange + 1) return false;
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r] != (static_cast<int>(r) <= last ? static_cast<int>(r) : -1)) return false;

    std::vector<int> indexes;
    for (int i = 0; i <= last; ++i)
        if (written_[static_cast<size_t>(i + 1)]) indexes.push_back(i);
    // These rows need not have been written themselves, but their stored copy of the limit is
    // stale once the named parameter has a new value.
    std::vector<int> limitRows;
    for (const auto& [index, ref] : namedLimits_)
        if (ref + 1 < static_cast<int>(written_.size()) && written_[static_cast<size_t>(ref + 1)]) limitRows.push_back(index);
    {
        ParaStore::Batch batch(s, ParaStore::Values);
        static const QString zero = QStringLiteral("0");
        for (int i : indexes)
            for (int c : {UP_SelectIndex, UP_ChangeIndex, UP_WriteIndex, UP_HexIndex, UP_BlindIndex})
                s.setValue(c, i + 1, zero);
        ShipmentResolver shipments(s, LastIndex);
        // All marks are cleared before the first check, because CheckRow can put its mark on
        // another row with the same number, and a later clearing would wipe it out.
        for (int i : indexes) CheckRow(i, shipments);
        for (int i : indexes) RefreshRowLimits(i);
        for (int i : limitRows) RefreshRowLimits(i);
    }
    // What a new model would show: no typed entry, no selection, the first row.
    model_->dropTyped();
    // The model keeps its rows here, unlike in a full build, so the selection has to be dropped by
    // hand. reset() emits no signals, hence the explicit update of the viewport.
    if (QItemSelectionModel* sel = StringGrid1->selectionModel(); sel && (sel->hasSelection() || sel->currentIndex().isValid())) {
        sel->reset();
        StringGrid1->viewport()->update();
    }
    RowSearchStart = 0;
    LastDataRow = StringGrid1->rowCount() - 2;
    Cursor.Row = 1;
    std::vector<int> gridRows;
    for (int i : indexes) gridRows.push_back(i + 1);
    for (int i : limitRows) gridRows.push_back(i + 1);
    model_->redrawRows(std::move(gridRows));
    // From here on the notes start afresh; left standing, they would make the next reset handle
    // the same rows again.
    std::fill(written_.begin(), written_.end(), 0);
    if (!badNumbers_.isEmpty()) {
        // Forces a full build at the next reset, which checks the rows of the view again and so
        // reports texts that are still bad.
        numbersClean_ = false;
        ReportBadNumbers();
    }
    return true;
}

// The grid and its model come first, since menu items with a key are also added to the grid, and
// the find dialog is built near the end.
void TParameter::BuildComponents() {
    model_ = new TableModel(this);
    StringGrid1 = ui::createWith<ui::StringGrid>(this, "StringGrid1", model_);
    StringGrid1->setFixedRows(1);
    StringGrid1->setFixedCols(1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(16);
    StringGrid1->verticalHeader()->setMinimumSectionSize(16);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    StringGrid1->setWordWrap(false);
    StringGrid1->setItemDelegate(new TableCellDelegate(this, StringGrid1));
    StringGrid1->installEventFilter(this);
    connect(StringGrid1, &ui::StringGrid::cursorMoved, this, [this] { StringGrid1Click(); });
    // Starting widths in pixels; showing or resizing the window replaces them with shares of the
    // viewport's width.
    const int widths[8] = {53, 60, 216, 54, 54, 54, 54, 58};
    for (int c = 0; c < 8; ++c) StringGrid1->setColumnWidth(c, widths[c]);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1);
    headerRow_ = new FrozenHeaderRow(StringGrid1);

    DummyList = ui::create<ui::Memo>(this, "DummyList");
    DummyList->setLineWrapMode(QPlainTextEdit::NoWrap);
    DummyList->hide();
    CopyBuffer = ui::create<ui::Memo>(this, "CopyBuffer");
    CopyBuffer->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    const auto item = [this](const char* name, const QString& caption, const QKeySequence& key = {}) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // A hidden item's shortcut still acts while the grid has the focus.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            StringGrid1->addAction(a);
        }
        PopupMenu1->addAction(a);
        return a;
    };
    const auto separator = [this](const char* name, bool visible = true) {
        QAction* s = PopupMenu1->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
        s->setVisible(visible);
        return s;
    };
    PopUndo = item("PopUndo", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopUndo->setVisible(false);
    PopUndo->setEnabled(false);
    PopRedo = item("PopRedo", "Redo");
    PopRedo->setVisible(false);
    // Wired directly: these two are not checkable, so they need none of the checkmark handling in
    // the helper further down.
    connect(PopUndo, &QAction::triggered, this, [this] { PopUndoClick(); });
    connect(PopRedo, &QAction::triggered, this, [this] { PopRedoClick(); });
    N7 = separator("N7", false);
    PopCopy = item("PopCopy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    N3 = separator("N3", false);
    PopDownLoad = item("PopDownLoad", "Selected Parameter Import", QKeySequence(Qt::Key_F3));
    PopDownLoad->setVisible(false);
    PopUpLoad = item("PopUpLoad", "Selected Parameter Export", QKeySequence(Qt::Key_F2));
    PopUpLoad->setVisible(false);
    N5 = separator("N5");
    PopChgDisp = item("PopChgDisp", "'Changed' Only");
    PopChgDisp->setCheckable(true);
    N6 = separator("N6");
    PopSlct = item("PopSlct", "Select", QKeySequence(Qt::CTRL | Qt::Key_S));
    PopSlctUnlock = item("PopSlctUnlock", "Select Clear", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    PopBlind = item("PopBlind", "Blind");
    PopBlind->setCheckable(true);
    PopDisp = item("PopDisp", "All Parameters");
    PopDisp->setEnabled(false);
    N1 = separator("N1");
    PopHexDisp = item("PopHexDisp", "Hex.");
    PopDecDisp = item("PopDecDisp", "Dec.");
    N2 = separator("N2", false);
    PopDef = item("PopDef", "Shipment");
    PopDef->setVisible(false);
    N9 = separator("N9");
    PopParaHelp = item("PopParaHelp", "Show Parameter Help", QKeySequence(Qt::Key_F10));
    N4 = separator("N4", false);
    PopFind = item("PopFind", "Find", QKeySequence(Qt::CTRL | Qt::Key_F));
    PopFind->setVisible(false);
    N8 = separator("N8");
    PopClose = item("PopClose", "Close");
    const auto on = [this](QAction* a, void (TParameter::*handler)()) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            // A checkable item has already flipped its mark; the handler decides
            // the state from the view as it was.
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    };
    on(PopCopy, &TParameter::PopCopyClick);
    on(PopDownLoad, &TParameter::PopDownLoadClick);
    on(PopUpLoad, &TParameter::PopUpLoadClick);
    on(PopChgDisp, &TParameter::PopChgDispClick);
    on(PopSlct, &TParameter::PopSlctClick);
    on(PopSlctUnlock, &TParameter::PopSlctUnlockClick);
    on(PopBlind, &TParameter::PopBlindClick);
    on(PopDisp, &TParameter::PopDispClick);
    on(PopHexDisp, &TParameter::PopHexDispClick);
    on(PopDecDisp, &TParameter::PopDecDispClick);
    on(PopDef, &TParameter::PopDefClick);
    on(PopParaHelp, &TParameter::PopParaHelpClick);
    on(PopFind, &TParameter::PopFindClick);
    on(PopClose, &TParameter::PopCloseClick);
    // Qt gives a hidden item's shortcut no effect; these keys act while the grid
    // has the focus all the same (Ctrl+Z comes through the main window's Undo).
    const std::pair<QAction*, void (TParameter::*)()> hiddenKeys[] = {
        {PopDownLoad, &TParameter::PopDownLoadClick},
        {PopUpLoad, &TParameter::PopUpLoadClick},
        {PopFind, &TParameter::PopFindClick}};
    for (const auto& hidden : hiddenKeys) {
        QAction* const a = hidden.first;
        void (TParameter::*const handler)() = hidden.second;
        // The item's own action holds the same key in the same widget, and Qt treats a key claimed
        // by two active shortcuts as ambiguous. The pair works while these items stay hidden;
        // making one visible means dropping its extra shortcut here.
        auto* key = new QShortcut(a->shortcut(), StringGrid1);
        key->setObjectName(a->objectName() + "Key");
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, handler] { (this->*handler)(); });
    }
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, [this] { PopParaHelpClick(); });
    BuildFindDialog();
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(pos)); });
}

void TParameter::FormCreate() {
    if (StartAborted) return;
    resize(639, height());
    ui::placeBelowMain(this, 480 - DialogTopOffset);
    ApplyLanguage();
    ResetTable();
    // Set after ResetTable, which does not use them; ApplyColumnWidths reads them when the window
    // is shown or resized. They add up to about 0.99, so the columns stay slightly narrower than
    // the viewport.
    ColumnFractions = {0.0889f, 0.0973f, 0.354f, 0.0889f, 0.0889f, 0.0889f, 0.0889f, 0.095f};
    Cursor.Row = 1;
}

void TParameter::ApplyLanguage() {
    // Without a language file the captions given in BuildComponents stay as they are.
    if (LangFile.isEmpty()) return;
    const ui::LanguageSection main(LangFile, "Main");
    PopCopy->setText(main.text("Menu24", "Copy"));
    PopChgDisp->setText(main.text("Menu29", "'Changed' Only"));
    PopSlct->setText(main.text("Menu2a", "Select"));
    PopSlctUnlock->setText(main.text("Menu2b", "Select Clear"));
    PopBlind->setText(main.text("Menu2c", "Blind"));
    PopDisp->setText(main.text("Menu2d", "All Parameters"));
    PopHexDisp->setText(main.text("Menu2e", "Hex."));
    PopDecDisp->setText(main.text("Menu2f", "Dec."));
    PopParaHelp->setText(main.text("Menu2h", "Show Parameter Help"));
    PopFind->setText(main.text("Menu2i", "Find"));
    const ui::LanguageSection own(LangFile, "Parameter");
    PopClose->setText(own.text("PopMenu1", "Close"));
    FindDialog1->setWindowTitle(own.text("FindTitle", "Find"));
    struct Caption {
        const char* component;
        const char* key;
        const char* fallback;
    };
    const Caption captions[] = {{"FindLabel", "FindWhat", "Find what:"},
                                {"FindWholeWord", "FindWholeWord", "Match whole word only"},
                                {"FindMatchCase", "FindMatchCase", "Match case"},
                                {"FindNext", "FindNext", "Find Next"},
                                {"FindCancel", "FindCancel", "Cancel"}};
    for (const Caption& c : captions) {
        // The dialog's parts are looked up by object name. A name that is not found gives null,
        // both casts then give null too, and the caption is skipped.
        QWidget* w = FindDialog1->findChild<QWidget*>(QString::fromLatin1(c.component));
        const QString text = own.text(QString::fromLatin1(c.key), QString::fromLatin1(c.fallback));
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    }
}

// Brings marks, undo history and view back to their starting state. The menu items are set before
// the build, because BuildTable reads the checkmarks of PopChgDisp and PopBlind to choose its
// rows.
void TParameter::ResetTable() {
    if (!Parameters) return;
    // Comes before the row notes are used: after a change of store it marks them unknown, which
    // rules out the short way below.
    FollowStore();
    // StoreChanged returns at once while this is set. The rollback restores the earlier value on
    // leaving, so the nested guards in BuildTable and RefreshLimits do not end it early.
    QScopedValueRollback<bool> guard(building_, true);
    PopChgDisp->setChecked(false);
    PopChgDisp->setEnabled(true);
    PopBlind->setChecked(BlindMode);
    PopBlind->setEnabled(true);
    PopDisp->setEnabled(BlindMode);
    PopFind->setEnabled(true);
    FindAllowed = true;
    PopUndo->setEnabled(false);
    PopRedo->setEnabled(false);

    ParaStore& s = *Parameters->Store;
    // Since the last reset only some rows were written: only they are reset.
    const bool rowsOnly = ResetWrittenRows();
    if (!rowsOnly) {
        ParaStore::Batch batch(s, ParaStore::Values);
        static const QString zero = QStringLiteral("0");
        const int last = std::min(DisplayRange, s.valueRows() - 2);
        if (BlindMode) {
            // With DisplayRange 100 and 5 blind parameters this is 95: 101 parameters less 5 leave
            // 96 rows, numbered 0 to 95.
            BlindLastRow = DisplayRange - BlindCount;
            for (int i = 0; i <= last; ++i) {
                // In blind mode the select, hex and blind marks survive the reset; without it all
                // five marks are cleared.
                s.setValue(UP_ChangeIndex, i + 1, zero);
                s.setValue(UP_WriteIndex, i + 1, zero);
            }
        } else {
            for (int i = 0; i <= last; ++i)
                for (int c : {UP_SelectIndex, UP_ChangeIndex, UP_WriteIndex, UP_HexIndex, UP_BlindIndex})
                    s.setValue(c, i + 1, zero);
        }
    }
    UndoLimit = UndoDepth ? UndoDepth() : 10;
    undo_.reset();
    UndoCount = 0;
    RedoCount = 0;
    Editing = false;
    Cursor.Text.clear();
    Cursor.Len = 0;

    if (!rowsOnly) {
        notedBadNumber_ = false;
        BuildTable();
        // Taken after BuildTable, since the lines follow the rows now in the model.
        DummyList->setLines(FindLines());
        // The state every row is in now; later writes are noted against it.
        written_.assign(static_cast<size_t>(std::max(s.valueRows(), 0)), 0);
        allWritten_ = false;
        // Judged from the flag and not from badNumbers_, which BuildTable has already emptied by
        // reporting.
        numbersClean_ = !notedBadNumber_;
        resetRange_ = DisplayRange;
        // Read back from the control, so that ResetWrittenRows compares like with like. Lines
        // added later by BuildFindList make that comparison fail and lead to a full build.
        resetFindList_ = DummyList->lines();
        NoteNamedLimits();
    }
    setWindowTitle(Msg(17) + " " + SelInverter.Type + SelInverter.Capacity + " (CPU Ver." + SelInverter.CpuVersion + ")");
    emit menuStateReset();
    shownUndo_ = shownRedo_ = false;
    emit undoStateChanged(false, false);
}

double TParameter::NumberOf(const QString& text, const std::optional<double>& number, int index,
                            double emptyValue) {
    // An empty text is not reported and takes emptyValue, which the calls here set to 1 for
    // PD_Mul. Text that is no number is noted for ReportBadNumbers and counts as 0.
    if (text.isEmpty()) return emptyValue;
    if (number) return *number;
    notedBadNumber_ = true;
    const QString entry = ParaCell(PD_ComNo, index) + " " + ParaCell(PD_FTitle, index) + ": " + text;
    if (!badNumbers_.contains(entry)) badNumbers_ << entry;
    else badNumbers_ << QString();  // counted, said once
    return 0;
}

void TParameter::ReportBadNumbers() {
    if (badNumbers_.isEmpty()) return;
    // A store text that is no number: said once, with the parameters it concerns;
    // the rows show the text itself and the build goes on.
    badNumbers_.removeAll(QString());
    // At most ten are listed. Something is left to list after the placeholders are gone, as one is
    // added just for a repeat of an entry already there.
    QStringList shown = badNumbers_.mid(0, 10);
    if (badNumbers_.size() > shown.size()) shown << "...";
    // Emptied before the box opens, so whatever is noted while it is open starts a new list.
    badNumbers_.clear();
    ui::messageBox(MsgDataError + "\n" + shown.join("\n"), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
}

void TParameter::CheckRow(int index, ShipmentResolver& shipments) {
    const ParaStore& s = *Parameters->Store;
    // Called for its side effect of noting a bad multiplier; the number itself is not used.
    NumberOf(s.paraCell(PD_Mul, index), s.definitionNumber(PD_Mul, index), index, 1);
    const QString& value = s.valueCell(UP_Value, index);
    // An empty value cell is compared as 0, so it counts as unchanged just when the shipment value
    // is 0.
    const std::optional<double> v = value.isEmpty() ? std::optional<double>(0) : s.valueNumber(UP_Value, index);
    if (!v) {
        // Noted, and not compared: its mark stays as it was.
        NumberOf(value, v, index);
        return;
    }
    // The mark goes where CheckChanged would put it: to the first parameter with
    // this ComNo.
    MarkChangedAt(ownParameter(index), *v, shipments);
}

// Makes the list of parameters the current view shows and hands it to the model in one go, then
// refreshes the limits. The changed-only view outranks the blind view when both items are checked.
void TParameter::BuildTable() {
    if (!Parameters) return;
    QScopedValueRollback<bool> guard(building_, true);
    ui::HourglassCursor wait;
    RowSearchStart = 0;
    const bool changedOnly = PopChgDisp->isChecked();
    const bool blind = !changedOnly && PopBlind->isChecked();
    // The header row plus the parameters 0 to DisplayRange: a range of 100 gives 102 grid rows.
    int rows = DisplayRange + 2;
    // ChangedCount is not counted here and has to be current before the call. Too small a count
    // cuts the list short, too large a one leaves empty rows at its end.
    if (changedOnly) rows = ChangedCount + 1;
    else if (blind) rows = BlindLastRow + 2;
    rows = std::max(rows, 1);

    // The rows of the view; those the view has no parameter for stay empty.
    std::vector<int> shown(static_cast<size_t>(rows - 1), -1);
    const int last = std::min(DisplayRange, Parameters->Store->valueRows() - 2);
    {
        ParaStore::Batch batch(*Parameters->Store, ParaStore::Values);
        // The marks change values only: one resolver serves every row.
        ShipmentResolver shipments(*Parameters->Store, LastIndex);
        size_t row = 0;
        for (int i = 0; i <= last && row < shown.size(); ++i) {
            // The mark is read before this row's own check below, so a parameter whose mark
            // CheckRow now clears is still shown until the next build.
            if (changedOnly && ValueCell(UP_ChangeIndex, i) == QLatin1String("0")) continue;
            if (blind && ValueCell(UP_BlindIndex, i) == QLatin1String("1")) continue;
            shown[row++] = i;
            CheckRow(i, shipments);
        }
    }
    // The cells change as a whole: the view is told once.
    model_->setRows(std::move(shown));
    // Follows setRows, because it walks the rows the model now holds and takes LastDataRow from
    // the new row count.
    RefreshLimits();
    ReportBadNumbers();
}

void TParameter::RefreshLimits() {
    if (!Parameters) return;
    QScopedValueRollback<bool> guard(building_, true);
    ui::HourglassCursor wait;
    // Number of the last data row counted from 0: 102 grid rows less the header give 101 rows,
    // numbered 0 to 100.
    LastDataRow = StringGrid1->rowCount() - 2;
    RowSearchStart = 0;
    {
        ParaStore::Batch batch(*Parameters->Store, ParaStore::Values);
        for (int r = 1; r <= LastDataRow + 1; ++r) {
            const int index = model_->parameterAt(r);
            if (index >= 0) RefreshRowLimits(index);
        }
    }
    const QModelIndexList sel = StringGrid1->selectionModel() ? StringGrid1->selectionModel()->selectedIndexes()
                                                               : QModelIndexList();
    // The cursor goes to the topmost of the current cell and the selected rows. Without a current
    // cell the search starts from row 1, and the header row is not taken as a cursor row.
    int top = StringGrid1->currentIndex().isValid() ? StringGrid1->currentRow() : 1;
    for (const QModelIndex& i : sel) top = std::min(top, i.row());
    Cursor.Row = std::max(top, 1);
    // Called on its own (after an edit, undo or import) the limits are drawn now.
    model_->redraw(4, 5);
    ReportBadNumbers();
}

// Copies the value of a named parameter into this row's limit cells. The source is UP_Value and
// not another limit, so the order in which rows are refreshed does not matter.
void TParameter::RefreshRowLimits(int index) {
    ParaStore& s = *Parameters->Store;
    // A limit that names a parameter follows its current value; one naming a
    // parameter the type lacks keeps the limit resolved at load.
    if (s.paraCell(PD_HIndex, index) != QLatin1String("0")) {
        const int ref = namedParameter(index, true);
        if (isStoreIndex(ref)) s.setValue(UP_HValue, index + 1, s.valueCell(UP_Value, ref));
    }
    const QString& lRule = s.paraCell(PD_LIndex, index);
    if (lRule != QLatin1String("0")) {
        const int ref = namedParameter(index, false);
        if (isStoreIndex(ref)) {
            const QString& t = s.valueCell(UP_Value, ref);
            if (lRule != QLatin1String("-1")) {
                s.setValue(UP_LValue, index + 1, t);
            } else {
                // Built only when it differs from what is stored.
                const QString& now = s.valueCell(UP_LValue, index);
                // For "500" the stored text must be "-500" to be left alone: one character longer,
                // a leading minus, the rest equal.
                if (now.size() != t.size() + 1 || !now.startsWith(QLatin1Char('-')) || QStringView(now).mid(1) != t)
                    s.setValue(UP_LValue, index + 1, "-" + t);
            }
        }
    }
    NumberOf(s.paraCell(PD_Mul, index), s.definitionNumber(PD_Mul, index), index, 1);
    // Run after the writes above, so the texts tested are the limits just copied.
    NumberOf(s.valueCell(UP_HValue, index), s.valueNumber(UP_HValue, index), index);
    NumberOf(s.valueCell(UP_LValue, index), s.valueNumber(UP_LValue, index), index);
}

// A filled list is extended, so a row of the view can appear in it more than once; the full build
// in ResetTable replaces the whole list.
void TParameter::BuildFindList() {
    if (DummyList->lines().isEmpty()) {
        DummyList->setLines(FindLines());
        return;
    }
    QStringList lines = DummyList->lines();
    lines << FindLines();
    DummyList->setLines(lines);
}

const QStringList& TParameter::FindLines() {
    // "ComNo,FName" of every data row as the grid shows them; built again only
    // when the rows of the view or those two columns changed.
    const ParaStore* s = Parameters ? Parameters->Store.get() : nullptr;
    // The key holds what the lines are made from: the revisions of both columns, the row counts
    // and the rows shown. A new source for the text has to go in here as well, or stale lines are
    // returned.
    FindListKey key;
    if (s)
        key = {s->definitionRevision(PD_ComNo), s->definitionRevision(PD_FName), s->definitionRows(), s->valueRows(),
               model_->rows()};
    if (s && findListKey_ && *findListKey_ == key) return findLines_;
    ui::HourglassCursor wait;
    QStringList lines;
    lines.reserve(StringGrid1->rowCount());
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        const int index = model_->parameterAt(r);
        // A row without a parameter still gets a line, so that line n, counted from 0, belongs to
        // grid row n + 1.
        if (index < 0) {
            lines << QStringLiteral(",");
            continue;
        }
        const QString& comNo = s->paraCell(PD_ComNo, index);
        const QString& name = s->paraCell(PD_FName, index);
        QString line;
        line.reserve(comNo.size() + 1 + name.size());
        line += comNo;
        line += QLatin1Char(',');
        line += name;
        lines << line;
    }
    findLines_ = lines;
    // Without a store there is no key to compare next time, so the lines are then built again.
    if (s) findListKey_ = std::move(key);
    else findListKey_.reset();
    return findLines_;
}

void TParameter::ApplyColumnWidths(int clientWidth) {
    // A negative argument asks for the viewport's present width.
    const int w = clientWidth >= 0 ? clientWidth : StringGrid1->viewport()->width();
    // The shares are single-precision numbers, the product is not: 1000 x 0.095f
    // is 94.99999..., so 94.
    for (int c = 0; c < 8; ++c)
        StringGrid1->setColumnWidth(c, static_cast<int>(w * static_cast<double>(ColumnFractions[c])));
}

void TParameter::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    ApplyColumnWidths();
    // Comes after the widths are set, as the frozen header has to match the columns.
    static_cast<FrozenHeaderRow*>(headerRow_)->follow();
    emit tableShown();
}

void TParameter::closeEvent(QCloseEvent* e) {
    e->accept();
    emit tableClosed();
}

void TParameter::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ApplyColumnWidths();
    static_cast<FrozenHeaderRow*>(headerRow_)->follow();
}

// The state is put back through the event queue and not inside the event that reports the change.
// The change event this causes in turn finds both state bits clear and stops there.
void TParameter::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The window offers no maximise button; a window manager that draws one anyway
    // (or maximises on a double-click on the title) would lay the table over the
    // main window's menus, so the window goes back to its own size.
    if (e->type() == QEvent::WindowStateChange && (windowState() & kWholeScreen))
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~kWholeScreen); }, Qt::QueuedConnection);
}

bool TParameter::event(QEvent* e) {
    // The base class handles the activation first. FormActivate then tells the listeners and reads
    // the undo depth again, so a changed setting counts without a reset.
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return r;
}

void TParameter::FormActivate() {
    emit activatedWindow();
    UndoLimit = UndoDepth ? UndoDepth() : 10;
}

void TParameter::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TParameter::dropEvent(QDropEvent* e) {
    QStringList paths;
    // The drag was accepted for URLs of every kind; those that are not local files are left out
    // here, and with none left the drop is not accepted.
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) paths << u.toLocalFile();
    if (paths.isEmpty()) return;
    e->acceptProposedAction();
    emit filesDropped(paths);
}

double TParameter::ClampToLimits(const QString& rawText, int index) {
    std::optional<double> value, high, low;
    if (isStoreIndex(index)) {
        value = value_format::ParseNumber(rawText);
        high = highLimit(index);
        low = lowLimit(index);
    }
    // Without a number or one of the limits the person gets a message and the whole-number part of
    // the stored value comes back, or 0 for an index outside the store.
    if (!value || !high || !low) {
        ui::messageBox(Msg(10), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return isStoreIndex(index) ? value_format::LeadingInteger(ValueCell(UP_Value, index)) : 0;
    }
    const value_format::Clamped c = value_format::Clamp(*value, *low, *high);
    // Raised here and not cleared: whoever tests it has to set it to 0 before the call, or the
    // result of an earlier entry remains.
    if (c.outOfRange) OutOfRange = 1;
    return c.value;
}

QString TParameter::GetValueText(const QString& comNo) const {
    // An unknown number gives an empty text, the same as an empty value cell.
    const int index = FindParaIndex(comNo);
    return isStoreIndex(index) ? ValueCell(UP_Value, index) : QString();
}

// Makes a resolver for this one call. Code that checks many rows shares one through CheckRow and
// MarkChangedAt, which works as long as the definitions stay the same.
int TParameter::CheckChanged(const QString& comNo, double raw) {
    if (!Parameters) return 0;
    ShipmentResolver shipments(*Parameters->Store, LastIndex);
    return MarkChangedAt(FindParaIndex(comNo), raw, shipments);
}

int TParameter::MarkChangedAt(int index, double raw, ShipmentResolver& shipments) {
    // For an index outside the store no mark is written, and the 0 returned looks the same as
    // unchanged.
    if (!isStoreIndex(index)) return 0;
    ParaStore& s = *Parameters->Store;
    const Shipment ship = ResolveParaDefault(shipments, index);
    const std::optional<double> shipped =
        ship.kind == Shipment::Value ? s.definitionNumber(PD_Default, ship.index) : std::nullopt;
    // Compared exactly: with a shipment value of 50, raw 50 gives 0 and 51 gives 1. A shipment
    // value that cannot be resolved or is no number also counts as changed.
    const int changed = !shipped || raw != *shipped ? 1 : 0;
    static const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    s.setValue(UP_ChangeIndex, index + 1, changed ? one : zero);
    return changed;
}

QString TParameter::FormatValue(int index, double display) const {
    // Outside the store an empty PD_TMul text is passed on instead of reading a cell that does not
    // exist.
    const QString tmul = isStoreIndex(index) ? ParaCell(PD_TMul, index) : QString();
    return value_format::FormatDisplay(display, tmul, DecimalComma);
}

// Returns the row counted from 0 below the header, or -1. A row matches by index or by padded
// number, so with two parameters of one number the first one met is taken.
int TParameter::FindGridRow(int index) {
    if (!isStoreIndex(index)) return -1;
    const QString comNo = padComNo(ParaCell(PD_ComNo, index));
    const int last = std::min(LastDataRow, StringGrid1->rowCount() - 2);
    // Brings a start beyond the present rows back to the last one. With no data rows last is -1,
    // and both passes below are empty.
    const int start = std::clamp(RowSearchStart, 0, std::max(last, 0));
    // Ascending walks hit on the way forward; a request behind the last hit wraps.
    for (int pass = 0; pass < 2; ++pass) {
        // With start 40 and last 100 the first pass covers 40 to 100 and the second 0 to 39, so no
        // row is tested twice.
        const int from = pass == 0 ? start : 0;
        const int to = pass == 0 ? last : start - 1;
        for (int r = from; r <= to; ++r) {
            const int shown = model_->parameterAt(r + 1);
            if (shown >= 0 && (shown == index || padComNo(ParaCell(PD_ComNo, shown)) == comNo)) {
                RowSearchStart = r;
                return r;
            }
        }
    }
    return -1;
}

std::optional<double> TParameter::HexToValue(const QString& digits, int index) const {
    // The sign decides what the digits mean: FFFF is 65535, or -1 as a signed 16-bit number. An
    // index outside the store is taken as unsigned.
    return value_format::HexToRaw(digits, isStoreIndex(index) && Parameters->Store->isSigned(index));
}

std::optional<QString> TParameter::ValueToHex(double raw) const { return value_format::RawToHex(raw); }

}  // namespace table
