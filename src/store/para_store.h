#pragma once
// The parameter store: the definitions of the loaded type and their values as the
// text cells the forms expect, with an index from communication number to row.
// It needs no widget; the data form's grids ParaDat and UPara hold its cells
// (data_form.h). Also the lookups every part of the program uses to find a
// parameter and its shipment value, and the line splitter of the data files.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/data_line.h"
#include "platform/text_cells.h"

namespace store {

// Column numbers of the definitions (ParaDat).
enum ParaCol {
    PD_ComNo, PD_DIndex, PD_Default, PD_FName, PD_FTitle, PD_Unit, PD_Byte, PD_Sign, PD_HIndex, PD_High,
    PD_LIndex, PD_Low, PD_TMul, PD_Mul, PD_Memory, PD_Flag, PD_No, PD_ColCount
};
// Column numbers of the values (UPara).
enum ValueCol {
    UP_Value, UP_HValue, UP_LValue, UP_ChangeIndex, UP_WriteIndex, UP_HexIndex, UP_BlindIndex, UP_SelectIndex,
    UP_OneSelectIndex, UP_CommErrIndex, UP_No, UP_ColCount
};

constexpr int MaxParameters = 1500;


// The names in row 0 of each table.
extern const char* const ParaColNames[PD_ColCount];
extern const char* const ValueColNames[UP_ColCount];

// A rectangle of text cells addressed column first: cell(col, row). Reads outside
// give an empty text; writes outside are ignored.
class CellTable {
public:
    virtual ~CellTable() = default;
    virtual int cols() const = 0;
    virtual int rows() const = 0;
    virtual const QString& cell(int col, int row) const = 0;
    virtual void setCell(int col, int row, const QString& text) = 0;
    virtual void resize(int cols, int rows) = 0;
    // Many cells follow; whoever shows the table may wait for endBatch to redraw.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

// Cells kept in memory.
class TextTable final : public CellTable {
public:
    TextTable(int cols, int rows) { cells_.resize(cols, rows); }
    int cols() const override { return cells_.cols(); }
    int rows() const override { return cells_.rows(); }
    const QString& cell(int col, int row) const override { return cells_.cell(col, row); }
    void setCell(int col, int row, const QString& text) override { cells_.setCell(col, row, text); }
    void resize(int cols, int rows) override { cells_.resize(cols, rows); }

private:
    platform::TextCells cells_;
};

class ParaStore {
public:
    // A store with tables of its own, each holding only its column names in row 0.
    ParaStore();
    // A store over tables kept elsewhere (the data form's grids). Whoever changes a
    // ComNo cell or the row count of `definitions` other than through the store
    // reports it with definitionsChanged or definitionsReset.
    ParaStore(CellTable& definitions, CellTable& values);
    ~ParaStore();
    ParaStore(const ParaStore&) = delete;
    ParaStore& operator=(const ParaStore&) = delete;

    // Cells by row: row 0 holds the column names, the parameter with index i is row i + 1.
    const CellTable& definitions() const { return *defs_; }
    const CellTable& values() const { return *values_; }
    int definitionRows() const { return defs_->rows(); }
    int valueRows() const { return values_->rows(); }
    const QString& definition(int col, int row) const { return defs_->cell(col, row); }
    const QString& value(int col, int row) const { return values_->cell(col, row); }
    void setDefinition(int col, int row, const QString& text);
    void setValue(int col, int row, const QString& text) { values_->setCell(col, row, text); }
    void setDefinitionRows(int rows);
    void setValueRows(int rows) { values_->resize(UP_ColCount, rows); }
    // Row 0 of both tables := the column names.
    void writeColumnNames();

    // Cells by parameter index.
    const QString& paraCell(int col, int index) const { return defs_->cell(col, index + 1); }
    const QString& valueCell(int col, int index) const { return values_->cell(col, index + 1); }

    // The index of the first parameter whose ComNo is `comNo` padded with leading
    // "0" to four characters (a longer text is taken as it is, letter case counts),
    // or -1. A hash lookup.
    int find(const QString& comNo) const;
    // The same without padding: the first row (1 and up) whose ComNo is `key`, or -1.
    int findRow(const QString& key) const;

    // Reports of changes made to the definitions around the store.
    void definitionsChanged(int firstCol, int firstRow, int lastCol, int lastRow);
    void definitionsReset() { stale_ = true; }

    // Many writes: the tables are told, and the index is rebuilt once when it is
    // next needed instead of after every ComNo cell.
    enum Tables { Definitions = 1, Values = 2, Both = 3 };
    class Batch {
    public:
        explicit Batch(ParaStore& store, Tables tables = Both);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ParaStore& store_;
        Tables tables_;
    };

private:
    struct Slot {
        int first;  // lowest row holding the key
        int count;  // rows holding it
    };
    void keyChanged(int row) const;
    void addKey(const QString& key, int row) const;
    void removeKey(const QString& key, int row) const;
    void rebuild() const;

    std::unique_ptr<CellTable> ownDefs_, ownValues_;
    CellTable* defs_;
    CellTable* values_;
    // ComNo of every row as it was indexed, and the index itself.
    mutable std::vector<QString> keys_;
    mutable QHash<QString, Slot> index_;
    mutable bool stale_ = true;
};

// Shipment values: DIndex "0" means Default is the value, "1" that Default names
// the parameter whose shipment value applies; anything else is invalid.
struct Shipment {
    enum Kind {
        Value,      // resolved; text is the value
        Broken,     // an invalid rule or a name the type lacks on the way; text "Err."
        Cycle,      // the references run in a circle, met here for the first time; text "Err."
        KnownCycle  // leads into a circle this resolver has met before; text "Err."
    };
    Kind kind;
    QString text;
};

// Follows shipment-value references, remembering every row it has resolved, so
// that resolving all rows of a type costs each row once. Names are looked up
// among the parameters 0 to lastIndex. The store must not change meanwhile.
class ShipmentResolver {
public:
    ShipmentResolver(const ParaStore& store, int lastIndex) : store_(store), lastIndex_(lastIndex) {}
    // The shipment value of the parameter at `index` (-1 reads row 0, the column names).
    Shipment resolve(int index);
    // The shipment value of the parameter named `comNo`.
    Shipment resolveNamed(const QString& comNo);

private:
    int rowOf(const QString& comNo) const;
    const ParaStore& store_;
    int lastIndex_;
    // Per row: 0 not yet met, OnPath, IsBroken, InCycle, or (terminal row + 1) whose
    // Default is the value. Allocated when the first reference is followed.
    std::vector<int> state_;
    std::vector<int> path_;
};


// Index of the parameter with that communication number (padded with leading "0"
// to four characters), or -1 when the type lacks it.
int FindParaIndex(const QString& comNo);

// The shipment value of the parameter at `index`, following DIndex references.
// An invalid rule, a broken reference or a reference cycle shows message 8 once
// and gives "Err.". The result is also stored in `out`.
QString ResolveParaDefault(const QString& comNo, int index, QString& out);
QString ResolveParaDefault(int index);

// The data files' line splitters (see platform/data_line.h).
using platform::SplitCsvLine;
using platform::SplitDataLine;

}  // namespace store
