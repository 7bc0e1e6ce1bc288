#include "store/para_store.h"

#include <algorithm>

namespace store {

const char* const ParaColNames[PD_ColCount] = {"ComNo", "DIndex", "Default", "FName", "FTitle", "Unit",
                                               "Byte",  "Sign",   "HIndex",  "High",  "LIndex", "Low",
                                               "TMul",  "Mul",    "Memory",  "Flag",  "No"};
const char* const ValueColNames[UP_ColCount] = {"Value",          "HValue",      "LValue",      "ChangeIndex",
                                                "WriteIndex",     "HexIndex",    "BlindIndex",  "SelectIndex",
                                                "OneSelectIndex", "CommErrIndex", "No"};

// --- ParaStore

ParaStore::ParaStore()
    : ownDefs_(std::make_unique<TextTable>(PD_ColCount, 1)),
      ownValues_(std::make_unique<TextTable>(UP_ColCount, 1)),
      defs_(ownDefs_.get()),
      values_(ownValues_.get()) {
    writeColumnNames();
}

ParaStore::ParaStore(CellTable& definitions, CellTable& values) : defs_(&definitions), values_(&values) {}

ParaStore::~ParaStore() = default;

void ParaStore::setDefinition(int col, int row, const QString& text) {
    defs_->setCell(col, row, text);
    if (col == PD_ComNo) keyChanged(row);
}

void ParaStore::setDefinitionRows(int rows) {
    defs_->resize(PD_ColCount, rows);
    stale_ = true;
}

void ParaStore::writeColumnNames() {
    for (int c = 0; c < PD_ColCount; ++c) setDefinition(c, 0, QString::fromLatin1(ParaColNames[c]));
    for (int c = 0; c < UP_ColCount; ++c) setValue(c, 0, QString::fromLatin1(ValueColNames[c]));
}

int ParaStore::find(const QString& comNo) const {
    if (comNo.isEmpty()) return -1;
    int row;
    if (comNo.size() >= 4) {
        row = findRow(comNo);
    } else {
        QString key(4 - comNo.size(), QChar('0'));
        key += comNo;
        row = findRow(key);
    }
    return row < 0 ? -1 : row - 1;
}

int ParaStore::findRow(const QString& key) const {
    if (key.isEmpty()) return -1;
    if (stale_) rebuild();
    const auto it = index_.constFind(key);
    return it == index_.cend() ? -1 : it->first;
}

void ParaStore::definitionsChanged(int firstCol, int firstRow, int lastCol, int lastRow) {
    if (stale_ || firstCol > PD_ComNo || lastCol < PD_ComNo) return;
    for (int r = std::max(firstRow, 1); r <= lastRow; ++r) keyChanged(r);
}

void ParaStore::keyChanged(int row) const {
    if (stale_ || row < 1) return;
    if (row >= static_cast<int>(keys_.size()) || row >= defs_->rows()) {
        // The rows changed without a report: start over.
        stale_ = true;
        return;
    }
    const QString& now = defs_->cell(PD_ComNo, row);
    QString& was = keys_[static_cast<size_t>(row)];
    if (was == now) return;
    removeKey(was, row);
    was = now;
    addKey(now, row);
}

void ParaStore::addKey(const QString& key, int row) const {
    if (key.isEmpty()) return;
    const auto it = index_.find(key);
    if (it == index_.end()) {
        index_.insert(key, Slot{row, 1});
        return;
    }
    it->count += 1;
    it->first = std::min(it->first, row);
}

void ParaStore::removeKey(const QString& key, int row) const {
    if (key.isEmpty()) return;
    const auto it = index_.find(key);
    if (it == index_.end()) return;
    if (--it->count == 0) {
        index_.erase(it);
        return;
    }
    if (it->first != row) return;
    // Another row holds the same number: the next one down becomes the first.
    for (size_t r = static_cast<size_t>(row) + 1; r < keys_.size(); ++r)
        if (keys_[r] == key) {
            it->first = static_cast<int>(r);
            return;
        }
}

void ParaStore::rebuild() const {
    const int rows = defs_->rows();
    keys_.assign(static_cast<size_t>(std::max(rows, 1)), QString());
    index_.clear();
    index_.reserve(rows);
    for (int r = 1; r < rows; ++r) {
        const QString& key = defs_->cell(PD_ComNo, r);
        keys_[static_cast<size_t>(r)] = key;
        addKey(key, r);
    }
    stale_ = false;
}

ParaStore::Batch::Batch(ParaStore& store, Tables tables) : store_(store), tables_(tables) {
    if (tables_ & Definitions) {
        store_.defs_->beginBatch();
        store_.stale_ = true;
    }
    if (tables_ & Values) store_.values_->beginBatch();
}

ParaStore::Batch::~Batch() {
    // The store's own writes kept the index right once it was rebuilt; a table
    // redrawn as a whole reports a reset.
    if (tables_ & Definitions) store_.defs_->endBatch();
    if (tables_ & Values) store_.values_->endBatch();
}

// --- ShipmentResolver

namespace {
enum : int { NotMet = 0, OnPath = -1, IsBroken = -2, InCycle = -3 };
const QString& errText() {
    static const QString e = QStringLiteral("Err.");
    return e;
}
}  // namespace

int ShipmentResolver::rowOf(const QString& comNo) const {
    const int index = store_.find(comNo);
    return index <= lastIndex_ ? index + 1 : 0;  // a name the type lacks reads row 0
}

Shipment ShipmentResolver::resolveNamed(const QString& comNo) { return resolve(rowOf(comNo) - 1); }

Shipment ShipmentResolver::resolve(int index) {
    const int rows = store_.definitionRows();
    int row = index + 1;
    path_.clear();
    Shipment::Kind kind;
    int terminal = -1;
    for (;;) {
        if (row < 0 || row >= rows) {
            kind = Shipment::Broken;  // no such row: its cells read empty
            break;
        }
        const int known = state_.empty() ? NotMet : state_[static_cast<size_t>(row)];
        if (known > 0) {
            kind = Shipment::Value;
            terminal = known - 1;
            break;
        }
        if (known == IsBroken) {
            kind = Shipment::Broken;
            break;
        }
        if (known == InCycle) {
            kind = Shipment::KnownCycle;
            break;
        }
        if (known == OnPath) {
            kind = Shipment::Cycle;
            break;
        }
        const QString& rule = store_.definition(PD_DIndex, row);
        if (rule == QLatin1String("0")) {
            kind = Shipment::Value;
            terminal = row;
            break;
        }
        if (rule != QLatin1String("1")) {
            kind = Shipment::Broken;
            if (!state_.empty()) state_[static_cast<size_t>(row)] = IsBroken;
            break;
        }
        if (state_.empty()) state_.assign(static_cast<size_t>(rows), NotMet);
        state_[static_cast<size_t>(row)] = OnPath;
        path_.push_back(row);
        row = rowOf(store_.definition(PD_Default, row));
    }
    const int mark = kind == Shipment::Value ? terminal + 1 : kind == Shipment::Broken ? IsBroken : InCycle;
    for (int r : path_) state_[static_cast<size_t>(r)] = mark;
    if (kind == Shipment::Value) return {kind, store_.definition(PD_Default, terminal)};
    return {kind, errText()};
}

}  // namespace store
