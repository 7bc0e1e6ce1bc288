/*
 * Builds the Parameters window and owns the ParaStore behind it. The constructor publishes that
 * store as TheStore, registers creators for the grids and fills the message list from the language
 * file; the destructor withdraws what it published. The two store grids follow each other: a press
 * in one selects and scrolls to the same row in the other. ResolveParaDefault by index reads
 * through TheStore, so it yields "Err." while no store exists.
 */
#include "table/data_form.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>

#include "platform/ini_file.h"
#include "store/builtin_texts.h"
#include "store/run_state.h"
#include "ui/components.h"
#include "ui/message_box.h"

using namespace store;

namespace table {

TParameters* Parameters = nullptr;
void (*OnDataFormClosed)() = nullptr;


StoreGrid::StoreGrid(const store::ParaStore& store, store::ParaStore::Tables table, QWidget* parent)
    : QTableView(parent), model_(new store::ParaStoreModel(store, table, this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Takes columns and rows as left, top, right, bottom, while the model's index wants the row first.
// The new block replaces the earlier selection.
void StoreGrid::selectCells(int left, int top, int right, int bottom) {
    const QItemSelection sel(model_->index(top, left), model_->index(bottom, right));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

void StoreGrid::setTopRow(int row) { scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop); }

// Warns the user when the resolver finds no value, but still hands back its result, so the caller
// gets the text it carries.
store::Shipment ResolveParaDefault(store::ShipmentResolver& resolver, int index) {
    const store::Shipment s = resolver.resolve(index);
    if (s.kind != store::Shipment::Value)
        ui::messageBox(Msg(8), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    return s;
}

// The unnamed first argument has no effect. The result goes both into out and back to the caller.
// A resolver is made for each call, so it gets the current LastIndex.
QString ResolveParaDefault(const QString&, int index, QString& out) {
    if (!TheStore) {
        ui::messageBox(Msg(8), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        out = QStringLiteral("Err.");
        return out;
    }
    store::ShipmentResolver resolver(*TheStore, LastIndex);
    out = ResolveParaDefault(resolver, index).text;
    return out;
}

QString ResolveParaDefault(int index) {
    QString out;
    return ResolveParaDefault(QString(), index, out);
}

namespace {
ui::StringGrid* grid(QWidget* parent, const char* name, int cols, int rows, int fixedRows, QRect geo) {
    auto* g = ui::create<ui::StringGrid>(parent, name);
    g->setColCount(cols);
    g->setRowCount(rows);
    g->setFixedRows(fixedRows);
    g->setFixedCols(0);
    g->setGeometry(geo);
    return g;
}
}  // namespace

// A grid made after the form was shown shows with it.
template <typename G>
G* TParameters::shown(G* g) const {
    // Qt keeps a child added to a visible parent hidden until show is called; earlier children
    // appear with the parent.
    if (isVisible()) g->show();
    return g;
}

StoreGrid* TParameters::storeGrid(store::ParaStore::Tables table, const char* name, QRect geo) {
    auto* g = new StoreGrid(*Store, table, this);
    g->setObjectName(name);
    g->setGeometry(geo);
    return shown(g);
}

TParameters::TParameters(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("Parameters");
    setWindowTitle("Parameters");
    resize(800, 560);
    Store = std::make_unique<store::ParaStore>();
    Store->setDefinitionRows(2);
    Store->setValueRows(2);
    TheStore = Store.get();
    ParaDat.setCreator([this] {
        StoreGrid* g = storeGrid(store::ParaStore::Definitions, "ParaDat", {8, 24, 480, 300});
        connect(g, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { ParaDatMouseDown(i.row()); });
        return g;
    });
    UPara.setCreator([this] {
        StoreGrid* g = storeGrid(store::ParaStore::Values, "UPara", {496, 24, 296, 300});
        connect(g, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { UParaMouseDown(i.row()); });
        return g;
    });
    MainteFlug = ui::create<QCheckBox>(this, "MainteFlug", {8, 330, 120, 18}, "MainteChk");
    SMainteFlug = ui::create<QCheckBox>(this, "SMainteFlug", {136, 330, 140, 18}, "SuperMainteChk");
    PIDDataLoad = ui::create<QCheckBox>(this, "PIDDataLoad", {284, 330, 120, 18}, "PIDDataLoad");
    N8MotFixed = ui::create<QCheckBox>(this, "N8MotFixed", {412, 330, 120, 18}, "N8MotFixed");
    MsgSec = ui::create<QComboBox>(this, "MsgSec", {8, 354, 180, 22});
    Messages = ui::create<QComboBox>(this, "Messages", {196, 354, 400, 22});
    UndoComNo = ui::create<ui::Memo>(this, "UndoComNo", {8, 382, 90, 100});
    UndoVal = ui::create<ui::Memo>(this, "UndoVal", {102, 382, 90, 100});
    RedoComNo = ui::create<ui::Memo>(this, "RedoComNo", {196, 382, 90, 100});
    RedoVal = ui::create<ui::Memo>(this, "RedoVal", {290, 382, 90, 100});
    UndoEdit = ui::create<QLineEdit>(this, "UndoEdit", {8, 488, 90, 22});
    RedoEdit = ui::create<QLineEdit>(this, "RedoEdit", {196, 488, 90, 22});
    InTBFuncBuff.setCreator([this] { return shown(grid(this, "InTBFuncBuff", 2, 12, 0, {390, 382, 130, 140})); });
    OutTBFuncBuff.setCreator([this] { return shown(grid(this, "OutTBFuncBuff", 2, 12, 0, {526, 382, 130, 140})); });
    InTBFuncName = ui::create<QComboBox>(this, "InTBFuncName");
    InTBFuncNo = ui::create<QComboBox>(this, "InTBFuncNo");
    InTBFuncNameBuff = ui::create<QComboBox>(this, "InTBFuncNameBuff");
    InTBFuncNoBuff = ui::create<QComboBox>(this, "InTBFuncNoBuff");
    ParaInfoBuff = ui::create<QComboBox>(this, "ParaInfoBuff");
    int y = 382;
    for (QComboBox* c : {InTBFuncName, InTBFuncNo, InTBFuncNameBuff, InTBFuncNoBuff, ParaInfoBuff}) {
        c->setGeometry(662, y, 130, 22);
        y += 26;
    }
    FormCreate();
}

// Members die after this body but before QWidget deletes its children, so without the explicit
// deletes the grids would outlive Store. TheStore and the messages are cleared just when TheStore
// is still this form's store, leaving those of a later form in place.
TParameters::~TParameters() {
    if (Parameters == this) Parameters = nullptr;
    // The views go before the store they show.
    delete ParaDat.created();
    delete UPara.created();
    ParaDat.reset();
    UPara.reset();
    if (TheStore == Store.get()) {
        TheStore = nullptr;
        SetMessages({});
    }
}

void TParameters::FormCreate() {
    if (StartAborted) return;
    const platform::IniFile lang(LangFile);
    const QStringList keys = lang.sectionKeys("General");
    // MsgSec and Messages run in step: entry i holds the key and the text of the same message,
    // unless the built-in texts step in.
    MsgSec->addItems(keys);
    QStringList texts;
    for (const QString& k : keys) texts << lang.readString("General", k, "-");
    // MsgCaption is filled further down from the list itself, so this box uses the built-in
    // caption.
    if (keys.isEmpty()) {
        // Without messages every box would be empty: say so, and go on in English.
        ui::messageBox(LanguageFileMissingText(LangFile.isEmpty() ? LangName : LangFile), BuiltInCaption(),
                       ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        texts = BuiltInMessages();
    }
    // The store keeps the list; the combo mirrors it for the debug view.
    SetMessages(texts);
    Messages->addItems(texts);
    MsgCaption = Message(0);
    MsgNoMatch = Message(55);
    MsgDataError = Message(9);
}

void TParameters::ResetTbFuncBuffers() {
    // Only column 1 is set back; the codes in column 0 stay, so the row searches below still find
    // them.
    for (int r = 0; r <= 10; ++r) {
        InTBFuncBuff->setCell(1, r, "-1");
        OutTBFuncBuff->setCell(1, r, "-1");
    }
}

namespace {
// Column 0 is compared as text and the first empty cell ends the search: with "5", "7", "" in rows
// 0 to 2, code 7 gives row 1 and code 9 gives -1 at row 2.
int findTbRow(const ui::StringGrid* g, int lastRow, int code) {
    const QString t = QString::number(code);
    for (int r = 0; r <= lastRow; ++r) {
        const QString& c = g->cell(0, r);
        if (c.isEmpty()) return -1;
        if (c == t) return r;
    }
    return -1;
}
}  // namespace

int TParameters::FindInTbFuncRow(int code) const { return findTbRow(InTBFuncBuff, 10, code); }
int TParameters::FindOutTbFuncRow(int code) const { return findTbRow(OutTBFuncBuff, 4, code); }

void TParameters::ParaDatMouseDown(int row) {
    // The tables can differ in length, so the row is checked against the other grid. Selecting
    // there emits no pressed signal, so the two handlers don't call each other.
    if (row < 0 || row >= UPara->rowCount()) return;
    UPara->selectCells(0, row, 7, row);
    UPara->setTopRow(row);
}

void TParameters::UParaMouseDown(int row) {
    if (row < 0 || row >= ParaDat->rowCount()) return;
    ParaDat->selectCells(0, row, ParaDat->colCount() - 1, row);
    ParaDat->setTopRow(row);
}

void TParameters::closeEvent(QCloseEvent* e) {
    // The hook may be unset; it runs before the close is accepted.
    if (OnDataFormClosed) OnDataFormClosed();
    e->accept();
}

}  // namespace table
