#pragma once
// The parameter store: the definitions of the loaded type and their values as the
// text cells the files and forms expect, with an index from communication number
// to row, typed reads and a change notice. It needs no widget; the data form's
// grids ParaDat and UPara and the parameter table show it. Also the lookups every
// part of the program uses to find a parameter, and the data files' splitters.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <optional>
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

// The store of the running program: the definitions of the loaded type and their
// values as text cells, owned here. Every write reports to `changed`: one notice
// per write, or one per batch when the writes run inside a Batch.
class ParaStore : public QObject {
    Q_OBJECT
public:
    // A store whose tables hold only their column names in row 0.
    explicit ParaStore(QObject* parent = nullptr);
    ~ParaStore() override;

    // Cells by row: row 0 holds the column names, the parameter with index i is row i + 1.
    int definitionRows() const { return defs_.rows(); }
    int valueRows() const { return values_.rows(); }
    const QString& definition(int col, int row) const { return defs_.cell(col, row); }
    const QString& value(int col, int row) const { return values_.cell(col, row); }
    void setDefinition(int col, int row, const QString& text);
    void setValue(int col, int row, const QString& text);
    void setDefinitionRows(int rows);
    void setValueRows(int rows);
    // Row 0 of both tables := the column names.
    void writeColumnNames();

    // Cells by parameter index.
    const QString& paraCell(int col, int index) const { return defs_.cell(col, index + 1); }
    const QString& valueCell(int col, int index) const { return values_.cell(col, index + 1); }

    // The index of the first parameter whose ComNo is `comNo` padded with leading
    // "0" to four characters (a longer text is taken as it is, letter case counts),
    // or -1. A hash lookup.
    int find(const QString& comNo) const;
    // The same without padding: the first row (1 and up) whose ComNo is `key`, or -1.
    int findRow(const QString& key) const;
    // find() of the parameter's own ComNo (the first parameter that shares it), and
    // find() of the parameter a limit (High or Low) names; kept per row until a
    // ComNo or that limit's cells change, so that refreshes look nothing up.
    int findOwn(int index) const { return keptFind(2, index); }
    int findLimit(int index, bool high) const { return keptFind(high ? 1 : 0, index); }
    // Changes whenever a cell of that definition column is written or the rows
    // change; never repeats, also across stores. For whoever keeps something
    // derived from a column.
    quint64 definitionRevision(ParaCol col) const { return revisions_[col]; }

    // Typed reads by parameter index; the cells stay the storage form and nobody
    // else parses them for these.
    // Value as a number: a text that is no number gives its leading integer, an
    // empty one 0.
    double rawValue(int index) const;
    // The number a cell holds ("." or the system's decimal point), nothing for an
    // empty text or one that is no number. Kept beside the text: parsed when first
    // read after the store wrote the cell, so refreshes parse nothing. Any column
    // may be asked; the value, limit, shipment and scale columns are the kept ones.
    std::optional<double> definitionNumber(ParaCol col, int index) const;
    std::optional<double> valueNumber(ValueCol col, int index) const;
    // Writes the value as a decimal integer, rounded half away from zero.
    void setRawValue(int index, double raw);
    // The limits with references resolved: HIndex/LIndex "0" take High/Low as they
    // are; any other rule names a parameter in High/Low whose current value is the
    // limit, LIndex "-1" taking minus it. A name the type lacks gives the resolved
    // limit of the value table (HValue/LValue). A text that is no number gives 0.
    double highLimit(int index) const;
    double lowLimit(int index) const;
    // The same, or nothing when the limit is no number or names a parameter the
    // type lacks (for the callers that refuse an entry then).
    std::optional<double> highLimitIfNumber(int index) const;
    std::optional<double> lowLimitIfNumber(int index) const;
    // Mul; missing, no number or 0 counts as 1.
    double mul(int index) const;
    // Signed when the resolved low limit (LValue) is negative.
    bool isSigned(int index) const;
    // Four bytes wide (Byte "4"); width() is the byte count, 2 unless Byte says 4.
    bool isWide(int index) const;
    int width(int index) const { return isWide(index) ? 4 : 2; }
    QString title(int index) const { return paraCell(PD_FTitle, index); }
    // The "0"/"1" mark columns of the values as booleans.
    bool flag(ValueCol col, int index) const { return valueCell(col, index) == QLatin1String("1"); }
    void setFlag(ValueCol col, int index, bool on);

    // Many writes: one notice at the end of the outermost batch, and the index is
    // rebuilt once when it is next needed instead of after every ComNo cell.
    enum Tables { Definitions = 1, Values = 2, Both = 3 };
    class Batch {
    public:
        explicit Batch(ParaStore& store, Tables tables = Both);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ParaStore& store_;
    };

signals:
    // What changed since the last notice: `tables` (Tables) touched, the rows from
    // firstRow to lastRow (store rows; row 0 the column names), and whether a row
    // count changed (`reshaped`, the rows then count as all changed).
    void changed(int tables, int firstRow, int lastRow, bool reshaped);

private:
    struct Slot {
        int first;  // lowest row holding the key
        int count;  // rows holding it
    };
    void touch(Tables table, int row, bool reshaped = false);
    void notify();
    std::optional<double> limit(int index, bool high, bool fallBack) const;
    void keyChanged(int row) const;
    void addKey(const QString& key, int row) const;
    void removeKey(const QString& key, int row) const;
    void rebuild() const;
    // Numbers kept beside the cells of some columns, by row.
    struct CachedNumber {
        double value = 0;
        enum : quint8 { Unread, Number, None } state = Unread;
    };
    enum { NumberSlots = 7 };
    static int numberSlot(bool definition, int col);
    std::optional<double> cachedNumber(int slot, const QString& text, int row) const;
    void forgetNumbers(bool definitions) const;
    // refs_ slot 0 the low limit, 1 the high limit, 2 the own ComNo.
    int keptFind(int slot, int index) const;
    void bumpRevision(int col);

    mutable std::vector<CachedNumber> numbers_[NumberSlots];
    mutable int numbersEpoch_ = 0;
    // What find() gave for the names of a row (by row and slot): -2 not looked up yet.
    mutable std::vector<int> refs_[3];
    quint64 revisions_[PD_ColCount] = {};

    platform::TextCells defs_, values_;
    // ComNo of every row as it was indexed, and the index itself.
    mutable std::vector<QString> keys_;
    mutable QHash<QString, Slot> index_;
    mutable bool stale_ = true;
    // Changes not yet announced.
    int batch_ = 0;
    int dirtyTables_ = 0;
    int dirtyFirst_ = 0, dirtyLast_ = -1;
    bool dirtyShape_ = false;
};

// The store of the running program while the data form exists (else null).
extern ParaStore* TheStore;

// The message list of the language file (the data form loads it); empty while no
// data form exists.
void SetMessages(const QStringList& texts);
const QStringList& Messages();
// Message n of the current list; a position past the end reads as an empty text.
QString Msg(int n);

// Cell shorthands for the store: the parameter with index i is row i + 1.
inline QString ParaCell(int col, int index) { return TheStore->paraCell(col, index); }
inline QString ValueCell(int col, int index) { return TheStore->valueCell(col, index); }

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
    // Value: the parameter whose Default is the value (its number is kept by the store).
    int index = -1;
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

// The data files' line splitters (see platform/data_line.h).
using platform::SplitCsvLine;
using platform::SplitDataLine;

}  // namespace store
