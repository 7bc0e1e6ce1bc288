/*
 * Holds definitions and values as text cells and keeps derived data beside them: parsed numbers, a
 * hash index from ComNo to row, and remembered lookups. A write goes through a setter, which
 * stores the text, drops what was derived from that cell and records the row for the change
 * notice; the next read fills the gap again. The caches are therefore mutable and change inside
 * const reads. Limits combine the definitions of one parameter with the current value of another,
 * and ShipmentResolver follows chains of Default references over the same lookups.
 */
#include "store/para_store.h"

#include <algorithm>
#include <cmath>

#include "store/cell_number.h"
#include "store/run_state.h"

namespace store {

// The position in each list is the column number, so the order must follow ParaCol and ValueCol;
// writeColumnNames copies the names by that number.
const char* const ParaColNames[PD_ColCount] = {"ComNo", "DIndex", "Default", "FName", "FTitle", "Unit",
                                               "Byte",  "Sign",   "HIndex",  "High",  "LIndex", "Low",
                                               "TMul",  "Mul",    "Memory",  "Flag",  "No"};
const char* const ValueColNames[UP_ColCount] = {"Value",          "HValue",      "LValue",      "ChangeIndex",
                                                "WriteIndex",     "HexIndex",    "BlindIndex",  "SelectIndex",
                                                "OneSelectIndex", "CommErrIndex", "No"};

// --- ParaStore

ParaStore* TheStore = nullptr;

ParaStore::ParaStore(QObject* parent) : QObject(parent) {
    defs_.resize(PD_ColCount, 1);
    values_.resize(UP_ColCount, 1);
    forgetNumbers(true);
    forgetNumbers(false);
    writeColumnNames();
    // The column names are the starting state, not a change anybody missed.
    dirtyTables_ = 0;
    dirtyLast_ = -1;
    dirtyShape_ = false;
}

ParaStore::~ParaStore() {
    // Cleared only if it points here, so destroying a second store leaves the program's store in
    // place.
    if (TheStore == this) TheStore = nullptr;
}

// Maps a cached column to its list in numbers_, or -1 for a column that is parsed at each read.
// Definitions take slots 0 to 3 and values 4 to 6; forgetNumbers relies on that split at 4, so a
// new cached column has to move it and NumberSlots as well.
int ParaStore::numberSlot(bool definition, int col) {
    if (definition) {
        switch (col) {
        case PD_Default: return 0;
        case PD_High: return 1;
        case PD_Low: return 2;
        case PD_Mul: return 3;
        default: return -1;
        }
    }
    switch (col) {
    case UP_Value: return 4;
    case UP_HValue: return 5;
    case UP_LValue: return 6;
    default: return -1;
    }
}

void ParaStore::setDefinition(int col, int row, const QString& text) {
    // Writing the same text again does nothing: no notice, no new revision, and the cached number
    // stays.
    if (defs_.cell(col, row) == text) return;
    if (!defs_.setCell(col, row, text)) return;
    // Must come after setCell, since keyChanged reads the new ComNo from the table.
    if (col == PD_ComNo) keyChanged(row);
    if (const int slot = numberSlot(true, col); slot >= 0 && row < static_cast<int>(numbers_[slot].size()))
        numbers_[slot][static_cast<size_t>(row)].state = CachedNumber::Unread;
    // The remembered lookup belongs to the name in this cell, so a new name makes it unknown (-2)
    // again. Slot 1 is the high limit, slot 0 the low one.
    if (col == PD_High && row < static_cast<int>(refs_[1].size())) refs_[1][static_cast<size_t>(row)] = -2;
    if (col == PD_Low && row < static_cast<int>(refs_[0].size())) refs_[0][static_cast<size_t>(row)] = -2;
    bumpRevision(col);
    touch(Definitions, row);
}

void ParaStore::setValue(int col, int row, const QString& text) {
    if (values_.cell(col, row) == text) return;
    if (!values_.setCell(col, row, text)) return;
    if (const int slot = numberSlot(false, col); slot >= 0 && row < static_cast<int>(numbers_[slot].size()))
        numbers_[slot][static_cast<size_t>(row)].state = CachedNumber::Unread;
    touch(Values, row);
}

void ParaStore::setDefinitionRows(int rows) {
    if (std::max(rows, 0) == defs_.rows()) return;
    defs_.resize(PD_ColCount, rows);
    forgetNumbers(true);
    // The index is only marked here; the next lookup rebuilds it for the new row count.
    stale_ = true;
    for (int c = 0; c < PD_ColCount; ++c) bumpRevision(c);
    touch(Definitions, 0, true);
}

void ParaStore::setValueRows(int rows) {
    if (std::max(rows, 0) == values_.rows()) return;
    values_.resize(UP_ColCount, rows);
    forgetNumbers(false);
    touch(Values, 0, true);
}

// Sizes the lists to the present row count and marks each entry unread. For the definitions the
// remembered lookups are reset too, as they are kept by the same rows.
void ParaStore::forgetNumbers(bool definitions) const {
    const int rows = definitions ? defs_.rows() : values_.rows();
    for (int slot = definitions ? 0 : 4; slot < (definitions ? 4 : NumberSlots); ++slot)
        numbers_[slot].assign(static_cast<size_t>(std::max(rows, 0)), CachedNumber{});
    if (definitions)
        for (std::vector<int>& refs : refs_) refs.assign(static_cast<size_t>(std::max(rows, 0)), -2);
}

void ParaStore::bumpRevision(int col) {
    // One counter for every store, so that a value is never seen twice.
    static quint64 next = 0;
    revisions_[col] = ++next;
}

std::optional<double> ParaStore::cachedNumber(int slot, const QString& text, int row) const {
    // The check runs before the cached entry is fetched, because forgetNumbers reassigns the
    // lists.
    if (numbersEpoch_ != SystemSettingsEpoch()) {
        // The decimal point may have changed: every kept number is read again.
        numbersEpoch_ = SystemSettingsEpoch();
        forgetNumbers(true);
        forgetNumbers(false);
    }
    std::vector<CachedNumber>& kept = numbers_[slot];
    // A row without a cache entry is still answered, by parsing the text directly.
    if (row < 0 || row >= static_cast<int>(kept.size())) return ParseNumber(text);
    CachedNumber& n = kept[static_cast<size_t>(row)];
    if (n.state == CachedNumber::Unread) {
        const std::optional<double> v = ParseNumber(text);
        // "No number" is remembered as a state of its own, so such a text is not parsed again at
        // each read.
        n.state = v ? CachedNumber::Number : CachedNumber::None;
        n.value = v.value_or(0);
    }
    if (n.state == CachedNumber::None) return std::nullopt;
    return n.value;
}

std::optional<double> ParaStore::definitionNumber(ParaCol col, int index) const {
    const int slot = numberSlot(true, col);
    const QString& text = paraCell(col, index);
    if (slot < 0) return ParseNumber(text);
    return cachedNumber(slot, text, index + 1);
}

std::optional<double> ParaStore::valueNumber(ValueCol col, int index) const {
    const int slot = numberSlot(false, col);
    const QString& text = valueCell(col, index);
    if (slot < 0) return ParseNumber(text);
    return cachedNumber(slot, text, index + 1);
}

void ParaStore::writeColumnNames() {
    Batch batch(*this);
    for (int c = 0; c < PD_ColCount; ++c) setDefinition(c, 0, QString::fromLatin1(ParaColNames[c]));
    for (int c = 0; c < UP_ColCount; ++c) setValue(c, 0, QString::fromLatin1(ValueColNames[c]));
}

// Widens the range of rows awaiting a notice, then announces it at once unless a batch is open.
// Both tables share one range: a definition written in row 3 and a value in row 8 are reported as
// rows 3 to 8 with both table bits set.
void ParaStore::touch(Tables table, int row, bool reshaped) {
    if (dirtyTables_ == 0) {
        dirtyFirst_ = row;
        dirtyLast_ = row;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, row);
        dirtyLast_ = std::max(dirtyLast_, row);
    }
    dirtyTables_ |= table;
    dirtyShape_ = dirtyShape_ || reshaped;
    if (batch_ == 0) notify();
}

void ParaStore::notify() {
    if (dirtyTables_ == 0) return;
    // The record is copied and cleared before the signal goes out, so a receiver that writes to
    // the store starts a new record instead of having its change wiped afterwards.
    const int tables = dirtyTables_, first = dirtyFirst_, last = dirtyLast_;
    const bool reshaped = dirtyShape_;
    dirtyTables_ = 0;
    dirtyLast_ = -1;
    dirtyShape_ = false;
    emit changed(tables, first, last, reshaped);
}

// --- typed reads

double ParaStore::rawValue(int index) const {
    if (const std::optional<double> v = valueNumber(UP_Value, index)) return *v;
    return LeadingInteger(valueCell(UP_Value, index));
}

void ParaStore::setRawValue(int index, double raw) {
    // std::round rounds half away from zero; "-0" is written as "0".
    const double r = std::round(raw);
    // 2.5 is written as "3" and -2.5 as "-3"; -0.4 rounds to minus zero, which the comparison
    // turns into "0".
    setValue(UP_Value, index + 1, QString::number(r == 0 ? 0.0 : r, 'f', 0));
}

int ParaStore::keptFind(int slot, int index) const {
    // The rebuild has to come first: it reassigns refs_, and if find() did it further down, the
    // reference to the entry would be left dangling.
    if (stale_) rebuild();
    std::vector<int>& refs = refs_[slot];
    const int row = index + 1;
    const QString& named = paraCell(slot == 2 ? PD_ComNo : slot == 1 ? PD_High : PD_Low, index);
    if (row < 0 || row >= static_cast<int>(refs.size())) return find(named);
    int& ref = refs[static_cast<size_t>(row)];
    // -2 means not looked up, while -1 is a kept answer that the name does not exist, so a missing
    // name is searched only once.
    if (ref == -2) ref = find(named);
    return ref;
}

std::optional<double> ParaStore::limit(int index, bool high, bool fallBack) const {
    const QString& rule = paraCell(high ? PD_HIndex : PD_LIndex, index);
    if (rule == QLatin1String("0")) return definitionNumber(high ? PD_High : PD_Low, index);
    const int ref = findLimit(index, high);
    // A reference can name a definition whose row the value table does not have; that counts as
    // unresolved, just like an unknown name.
    if (ref < 0 || ref + 1 >= values_.rows()) {
        if (!fallBack) return std::nullopt;
        return valueNumber(high ? UP_HValue : UP_LValue, index);
    }
    const std::optional<double> v = valueNumber(UP_Value, ref);
    // With LIndex "-1" and a referenced value of 500 the low limit is -500. Zero is returned as
    // plain 0.0 to avoid a negative zero.
    if (v && !high && rule == QLatin1String("-1")) return *v == 0 ? 0.0 : -*v;
    return v;
}

std::optional<double> ParaStore::highLimitIfNumber(int index) const { return limit(index, true, false); }
std::optional<double> ParaStore::lowLimitIfNumber(int index) const { return limit(index, false, false); }
double ParaStore::highLimit(int index) const { return limit(index, true, true).value_or(0); }
double ParaStore::lowLimit(int index) const { return limit(index, false, true).value_or(0); }

double ParaStore::mul(int index) const {
    const std::optional<double> m = definitionNumber(PD_Mul, index);
    // Replacing 0 by 1 lets callers divide by the scale.
    return m && *m != 0 ? *m : 1.0;
}

bool ParaStore::isSigned(int index) const {
    const std::optional<double> low = valueNumber(UP_LValue, index);
    // Reads LValue from the value table and does not resolve the limit itself, so the answer is as
    // current as that cell.
    return low && *low < 0;
}

bool ParaStore::isWide(int index) const { return paraCell(PD_Byte, index) == QLatin1String("4"); }

void ParaStore::setFlag(ValueCol col, int index, bool on) {
    static const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    setValue(col, index + 1, on ? one : zero);
}

// --- messages

namespace {
// The list is created at first use, so it does not depend on the order in which static objects are
// set up. Messages() hands out this same list, and a later SetMessages changes what its reference
// shows.
QStringList& messageList() {
    static QStringList list;
    return list;
}
}  // namespace

void SetMessages(const QStringList& texts) { messageList() = texts; }
const QStringList& Messages() { return messageList(); }
QString Msg(int n) { return n >= 0 && n < messageList().size() ? messageList().at(n) : QString(); }

int FindParaIndex(const QString& comNo) {
    if (comNo.isEmpty() || !TheStore) return -1;
    const int index = TheStore->find(comNo);
    // LastIndex bounds the parameters in use; a match in a row beyond it counts as missing.
    return index <= LastIndex ? index : -1;
}

int ParaStore::find(const QString& comNo) const {
    if (comNo.isEmpty()) return -1;
    int row;
    if (comNo.size() >= 4) {
        row = findRow(comNo);
    } else {
        // "12" is looked up as "0012". Only the searched text is padded, not the stored ComNo, so
        // a cell holding "12" is found by findRow("12") but not by find("12").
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

// Brings the index up to date after a single ComNo cell changed, using keys_ to know the number
// the row was indexed under. While the index is stale there is nothing to do, as the rebuild reads
// all rows anyway; row 0 holds the column name and is not indexed.
void ParaStore::keyChanged(int row) const {
    if (stale_ || row < 1) return;
    if (row >= static_cast<int>(keys_.size()) || row >= defs_.rows()) {
        // The rows changed without a report: start over.
        stale_ = true;
        return;
    }
    const QString& now = defs_.cell(PD_ComNo, row);
    QString& was = keys_[static_cast<size_t>(row)];
    if (was == now) return;
    // The old key must be removed before it is overwritten, because was refers to the entry in
    // keys_ itself.
    removeKey(was, row);
    was = now;
    addKey(now, row);
    // One changed number can alter the answer for any row that names it, so the lookups of all
    // rows are dropped.
    for (std::vector<int>& refs : refs_) std::fill(refs.begin(), refs.end(), -2);
}

void ParaStore::addKey(const QString& key, int row) const {
    if (key.isEmpty()) return;
    const auto it = index_.find(key);
    if (it == index_.end()) {
        index_.insert(key, Slot{row, 1});
        return;
    }
    it->count += 1;
    // Rows may be added in any order, so the lowest is kept: with row 7 indexed, adding row 3
    // makes 3 the first.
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
    // The first row stays valid unless it is the one removed. With a key in rows 3 and 7, removing
    // 7 only lowers the count, while removing 3 needs the search below, which ends at 7.
    if (it->first != row) return;
    // Another row holds the same number: the next one down becomes the first.
    for (size_t r = static_cast<size_t>(row) + 1; r < keys_.size(); ++r)
        if (keys_[r] == key) {
            it->first = static_cast<int>(r);
            return;
        }
}

void ParaStore::rebuild() const {
    const int rows = defs_.rows();
    // At least one entry is kept, for the unindexed row 0, even when the table has no rows.
    keys_.assign(static_cast<size_t>(std::max(rows, 1)), QString());
    index_.clear();
    index_.reserve(rows);
    for (int r = 1; r < rows; ++r) {
        const QString& key = defs_.cell(PD_ComNo, r);
        keys_[static_cast<size_t>(r)] = key;
        addKey(key, r);
    }
    stale_ = false;
    for (std::vector<int>& refs : refs_) refs.assign(static_cast<size_t>(std::max(rows, 0)), -2);
}

ParaStore::Batch::Batch(ParaStore& store, Tables tables) : store_(store) {
    // Marking the index stale makes keyChanged return at once for each ComNo written in the batch.
    // A lookup during the batch rebuilds it, and later writes then update it one by one.
    if (tables & Definitions) store_.stale_ = true;
    ++store_.batch_;
}

ParaStore::Batch::~Batch() {
    // Batches nest by counting; an inner one ending leaves the notice to the outermost.
    if (--store_.batch_ == 0) store_.notify();
}

// --- ShipmentResolver

namespace {
// The special states are zero or negative, since a positive entry stores a terminal row plus one.
enum : int { NotMet = 0, OnPath = -1, IsBroken = -2, InCycle = -3 };
const QString& errText() {
    static const QString e = QStringLiteral("Err.");
    return e;
}
}  // namespace

int ShipmentResolver::rowOf(const QString& comNo) const {
    const int index = store_.find(comNo);
    // find() gives -1 for an unknown name, which also becomes row 0. That row's DIndex cell holds
    // the column name, neither "0" nor "1", so the chain ends as Broken without a separate check.
    return index <= lastIndex_ ? index + 1 : 0;  // a name the type lacks reads row 0
}

Shipment ShipmentResolver::resolveNamed(const QString& comNo) { return resolve(rowOf(comNo) - 1); }

// Walks from row to row until it reaches a value, a fault or a row already known, then writes the
// outcome to each row on the path. If row 3 names row 7 and row 7 names row 9, whose DIndex is
// "0", rows 3 and 7 are marked 10; a later visit to either takes 9 as the terminal row and returns
// index 8.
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
        // Meeting a row of the present walk closes a circle. With rows 5 and 6 naming each other,
        // the first call reports Cycle and marks both, and a later call for either gives
        // KnownCycle.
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
        // Sized once for the current row count, which is why the row count must not change during
        // the resolver's life.
        if (state_.empty()) state_.assign(static_cast<size_t>(rows), NotMet);
        state_[static_cast<size_t>(row)] = OnPath;
        path_.push_back(row);
        row = rowOf(store_.definition(PD_Default, row));
    }
    const int mark = kind == Shipment::Value ? terminal + 1 : kind == Shipment::Broken ? IsBroken : InCycle;
    // Rows that merely lead into a circle are marked InCycle as well. A path that is not empty
    // implies state_ was allocated, so the indexing holds.
    for (int r : path_) state_[static_cast<size_t>(r)] = mark;
    if (kind == Shipment::Value) return {kind, store_.definition(PD_Default, terminal), terminal - 1};
    return {kind, errText()};
}

}  // namespace store
