#include <gtest/gtest.h>

#include <functional>

#include "store/cell_number.h"
#include "store/para_store.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"

using namespace store;
using namespace table;

namespace {

QString hexNo(int i) { return QString("%1").arg(i, 4, 16, QChar('0')).toUpper(); }

}  // namespace

TEST(ParaStore, FindsEveryNumberWithoutAnyWidgetAndFollowsChanges) {
    store::ParaStore s;
    EXPECT_EQ(s.definition(PD_ComNo, 0), "ComNo");
    EXPECT_EQ(s.value(UP_CommErrIndex, 0), "CommErrIndex");
    s.setDefinitionRows(MaxParameters + 1);
    s.setValueRows(MaxParameters + 1);
    for (int i = 0; i < MaxParameters; ++i) s.setDefinition(PD_ComNo, i + 1, hexNo(i));
    for (int i = 0; i < MaxParameters; ++i) ASSERT_EQ(s.find(hexNo(i)), i) << i;

    struct Case {
        const char* text;
        int index;
    } cases[] = {{"", -1}, {"1", 1}, {"01", 1}, {"0001", 1}, {"A", 10}, {"00a", -1}, {"00001", -1}, {"05DC", -1}};
    for (const Case& c : cases) EXPECT_EQ(s.find(c.text), c.index) << c.text;

    // A renumbered row: the old number is gone, the new one found.
    s.setDefinition(PD_ComNo, 6, "FE08");
    EXPECT_EQ(s.find("0005"), -1);
    EXPECT_EQ(s.find("FE08"), 5);
    // Two rows with one number: the first is found; when it changes, the other.
    s.setDefinition(PD_ComNo, 11, hexNo(3));
    EXPECT_EQ(s.find(hexNo(3)), 3);
    s.setDefinition(PD_ComNo, 4, "");
    EXPECT_EQ(s.find(hexNo(3)), 10);
    s.setDefinition(PD_ComNo, 2, hexNo(3));
    EXPECT_EQ(s.find(hexNo(3)), 1);
    // Rows cut off take their numbers with them; new rows are empty.
    s.setDefinitionRows(101);
    EXPECT_EQ(s.find(hexNo(99)), 99);
    EXPECT_EQ(s.find(hexNo(100)), -1);
    s.setDefinitionRows(201);
    EXPECT_EQ(s.find(hexNo(150)), -1);
    EXPECT_EQ(s.definition(PD_ComNo, 151), "");
    // Many writes in a batch: the index is right afterwards, and inside it.
    {
        store::ParaStore::Batch batch(s);
        for (int i = 100; i < 200; ++i) s.setDefinition(PD_ComNo, i + 1, hexNo(i + 1000));
        EXPECT_EQ(s.find(hexNo(1149)), 149);
        s.setDefinition(PD_ComNo, 150, "7777");
        EXPECT_EQ(s.find("7777"), 149);
    }
    EXPECT_EQ(s.find(hexNo(1149)), -1);
    EXPECT_EQ(s.find("7777"), 149);
    EXPECT_EQ(s.find(hexNo(1199)), 199);
}

TEST(ParaStore, ResolvesShipmentValuesWithoutAnyWidget) {
    store::ParaStore s;
    s.setDefinitionRows(5);
    const char* rows[][3] = {{"0001", "1", "0002"}, {"0002", "1", "0003"}, {"0003", "0", "42"}, {"0004", "1", "0001"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) s.setDefinition(c, r + 1, rows[r][c]);
    store::ShipmentResolver resolver(s, 3);
    EXPECT_EQ(resolver.resolve(0).text, "42");
    EXPECT_EQ(resolver.resolve(1).text, "42");
    EXPECT_EQ(resolver.resolveNamed("4").kind, store::Shipment::Value);
    EXPECT_EQ(resolver.resolveNamed("4").text, "42");
    EXPECT_EQ(resolver.resolveNamed("5").kind, store::Shipment::Broken);
    // Names are looked up among the parameters up to lastIndex only.
    const store::Shipment cut = store::ShipmentResolver(s, 1).resolve(0);
    EXPECT_EQ(cut.kind, store::Shipment::Broken);
    EXPECT_EQ(cut.text, "Err.");
}

// The data form's grids are views of the store: what is written to the store shows
// in them, shown or hidden, and the index follows every ComNo write.
TEST(DataForm, GridsShowTheStore) {
    testing_ui::TempWorkDir wd;
    testing_ui::createDataForm();
    ParaStore& s = *Parameters->Store;
    StoreGrid* g = Parameters->ParaDat;
    s.setDefinitionRows(4);
    s.setValueRows(4);
    LastIndex = 2;
    for (int r = 1; r <= 3; ++r) s.setDefinition(PD_ComNo, r, hexNo(0x10 + r));
    EXPECT_EQ(FindParaIndex("11"), 0);
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(PD_ComNo, 3), "0013");
    EXPECT_EQ(g->model()->data(g->model()->index(3, PD_ComNo)).toString(), "0013");

    Parameters->show();
    s.setDefinition(PD_ComNo, 2, "0022");
    EXPECT_EQ(FindParaIndex("0022"), 1);
    EXPECT_EQ(g->model()->data(g->model()->index(2, PD_ComNo)).toString(), "0022");
    s.setValue(UP_Value, 2, "5");
    EXPECT_EQ(Parameters->UPara->cell(UP_Value, 2), "5");
    Parameters->hide();
    s.setDefinitionRows(3);
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(FindParaIndex("0013"), -1);
    testing_ui::destroyDataForm();
    EXPECT_EQ(TheStore, nullptr);
    EXPECT_EQ(Msg(0), "");
}

// One notice per write, one per batch however many writes it holds, none for a
// write that changes nothing; the notice says which rows and tables.
TEST(ParaStore, AnnouncesChangesOncePerBatch) {
    ParaStore s;
    s.setDefinitionRows(11);
    s.setValueRows(11);
    struct Notice {
        int tables, first, last;
        bool reshaped;
    };
    std::vector<Notice> got;
    QObject::connect(&s, &ParaStore::changed,
                     [&](int t, int f, int l, bool r) { got.push_back({t, f, l, r}); });
    s.setValue(UP_Value, 3, "7");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].tables, ParaStore::Values);
    EXPECT_EQ(got[0].first, 3);
    EXPECT_FALSE(got[0].reshaped);
    s.setValue(UP_Value, 3, "7");
    EXPECT_EQ(got.size(), 1u);
    {
        ParaStore::Batch batch(s);
        {
            ParaStore::Batch inner(s, ParaStore::Values);
            s.setRawValue(4, 12.5);
        }
        s.setDefinition(PD_FTitle, 9, "T");
        s.setFlag(UP_HexIndex, 1, true);
        EXPECT_EQ(got.size(), 1u);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].tables, ParaStore::Both);
    EXPECT_EQ(got[1].first, 2);
    EXPECT_EQ(got[1].last, 9);
    s.setValueRows(20);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[2].reshaped);
}

// The typed reads: one table of cells, each case one parameter.
TEST(ParaStore, TypedReads) {
    struct Case {
        const char* name;
        const char* value;  // UPara Value
        const char* mul;
        const char* byte;
        const char* lvalue;  // UPara LValue (resolved low limit at load)
        const char* hIndex;
        const char* high;
        const char* lIndex;
        const char* low;
        const char* hvalue;
        double raw, mul_, high_, low_;
        bool isSigned, wide;
    } cases[] = {
        {"plain", "150", "10", "2", "0", "0", "500", "0", "-20", "500", 150, 10, 500, -20, false, false},
        {"mul missing", "1", "", "2", "0", "0", "9", "0", "0", "9", 1, 1, 9, 0, false, false},
        {"mul no number", "1", "x", "2", "0", "0", "9", "0", "0", "9", 1, 1, 9, 0, false, false},
        {"mul zero", "1", "0", "2", "0", "0", "9", "0", "0", "9", 1, 1, 9, 0, false, false},
        {"mul real", "1", "0.5", "2", "0", "0", "9", "0", "0", "9", 1, 0.5, 9, 0, false, false},
        {"by reference", "3", "1", "2", "0", "1", "0090", "1", "0091", "1", 3, 1, 40, 4, false, false},
        {"negated reference", "-3", "1", "4", "-40", "1", "0090", "-1", "0090", "1", -3, 1, 40, -40, true, true},
        {"reference missing", "5", "1", "2", "0", "1", "0999", "1", "0998", "77", 5, 1, 77, 0, false, false},
        {"value no number", "12abc", "1", "2", "0", "0", "9", "0", "0", "9", 12, 1, 9, 0, false, false},
        {"value negative text", "-7x", "1", "2", "-9", "0", "9", "0", "-9", "9", -7, 1, 9, -9, true, false},
        {"value empty", "", "1", "2", "0", "0", "9", "0", "0", "9", 0, 1, 9, 0, false, false},
        {"value real", "2.5", "1", "2", "0", "0", "9", "0", "0", "9", 2.5, 1, 9, 0, false, false},
        {"limit no number", "1", "1", "2", "0", "0", "abc", "0", "", "9", 1, 1, 0, 0, false, false},
    };
    const int n = static_cast<int>(std::size(cases));
    ParaStore s;
    s.setDefinitionRows(n + 3);
    s.setValueRows(n + 3);
    // Two parameters the references name: 0090 = 40, 0091 = 4.
    s.setDefinition(PD_ComNo, n + 1, "0090");
    s.setValue(UP_Value, n + 1, "40");
    s.setDefinition(PD_ComNo, n + 2, "0091");
    s.setValue(UP_Value, n + 2, "4");
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        const int row = i + 1;
        s.setDefinition(PD_ComNo, row, hexNo(0x100 + i));
        s.setDefinition(PD_FTitle, row, c.name);
        s.setDefinition(PD_Mul, row, c.mul);
        s.setDefinition(PD_Byte, row, c.byte);
        s.setDefinition(PD_HIndex, row, c.hIndex);
        s.setDefinition(PD_High, row, c.high);
        s.setDefinition(PD_LIndex, row, c.lIndex);
        s.setDefinition(PD_Low, row, c.low);
        s.setValue(UP_Value, row, c.value);
        s.setValue(UP_HValue, row, c.hvalue);
        s.setValue(UP_LValue, row, c.lvalue);
    }
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.title(i), c.name);
        EXPECT_EQ(s.rawValue(i), c.raw);
        EXPECT_EQ(s.mul(i), c.mul_);
        EXPECT_EQ(s.highLimit(i), c.high_);
        EXPECT_EQ(s.lowLimit(i), c.low_);
        EXPECT_EQ(s.isSigned(i), c.isSigned);
        EXPECT_EQ(s.isWide(i), c.wide);
        EXPECT_EQ(s.width(i), c.wide ? 4 : 2);
    }
    // The checked reads refuse a limit that is no number or names nothing.
    EXPECT_FALSE(s.highLimitIfNumber(n - 1).has_value());
    EXPECT_FALSE(s.highLimitIfNumber(7).has_value());
    EXPECT_FALSE(s.lowLimitIfNumber(7).has_value());
    EXPECT_EQ(s.lowLimitIfNumber(6), -40);

    // Writes: a decimal integer, rounded half away from zero; flags as "0"/"1".
    struct Write {
        double raw;
        const char* text;
    } writes[] = {{2.5, "3"}, {-2.5, "-3"}, {2.49, "2"}, {-0.4, "0"}, {4294967295.0, "4294967295"}, {-32768, "-32768"}};
    for (const Write& w : writes) {
        s.setRawValue(0, w.raw);
        EXPECT_EQ(s.valueCell(UP_Value, 0), w.text) << w.raw;
    }
    EXPECT_FALSE(s.flag(UP_HexIndex, 0));
    s.setFlag(UP_HexIndex, 0, true);
    EXPECT_EQ(s.valueCell(UP_HexIndex, 0), "1");
    EXPECT_TRUE(s.flag(UP_HexIndex, 0));
    s.setFlag(UP_HexIndex, 0, false);
    EXPECT_EQ(s.valueCell(UP_HexIndex, 0), "0");
}

TEST(ParaStore, NumbersNarrowToTheNearestValueOfTheirType) {
    constexpr int imax = std::numeric_limits<int>::max(), imin = std::numeric_limits<int>::min();
    constexpr qint64 lmax = std::numeric_limits<qint64>::max(), lmin = std::numeric_limits<qint64>::min();
    struct Case {
        double v;
        int asInt;
        qint64 asInt64;
        quint16 asU16;
    } cases[] = {
        {0, 0, 0, 0},
        {-0.0, 0, 0, 0},
        {12.9, 12, 12, 12},
        {-12.9, -12, -12, 0},
        {2147483647, imax, 2147483647, 65535},
        {2147483648.0, imax, 2147483648LL, 65535},
        {-2147483648.0, imin, -2147483648LL, 0},
        {5e9, imax, 5000000000LL, 65535},
        {-5e9, imin, -5000000000LL, 0},
        {1e30, imax, lmax, 65535},
        {-1e30, imin, lmin, 0},
        {9223372036854775807.0, imax, lmax, 65535},  // 2^63 as a double
        {std::numeric_limits<double>::infinity(), imax, lmax, 65535},
        {-std::numeric_limits<double>::infinity(), imin, lmin, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Clamped(c.v), c.asInt);
        EXPECT_EQ(Clamped<qint64>(c.v), c.asInt64);
        EXPECT_EQ(Clamped<quint16>(c.v), c.asU16);
    }
}

namespace {

// Every typed read of every parameter, as text, to compare two stores by.
QStringList typedReads(const ParaStore& s) {
    QStringList out;
    const auto num = [](const std::optional<double>& v) { return v ? QString::number(*v) : QString("none"); };
    for (int i = 0; i + 1 < std::min(s.definitionRows(), s.valueRows()); ++i)
        out << QString("%1: raw %2 mul %3 high %4/%5 low %6/%7 signed %8 value %9 default %10")
                   .arg(i)
                   .arg(s.rawValue(i))
                   .arg(s.mul(i))
                   .arg(s.highLimit(i))
                   .arg(num(s.highLimitIfNumber(i)))
                   .arg(s.lowLimit(i))
                   .arg(num(s.lowLimitIfNumber(i)))
                   .arg(s.isSigned(i))
                   .arg(num(s.valueNumber(UP_Value, i)))
                   .arg(num(s.definitionNumber(PD_Default, i)));
    return out;
}

// A store built afresh from the same cells: what the reads must give.
QStringList freshReads(const ParaStore& s) {
    ParaStore fresh;
    fresh.setDefinitionRows(s.definitionRows());
    fresh.setValueRows(s.valueRows());
    for (int r = 1; r < s.definitionRows(); ++r)
        for (int c = 0; c < PD_ColCount; ++c) fresh.setDefinition(c, r, s.definition(c, r));
    for (int r = 1; r < s.valueRows(); ++r)
        for (int c = 0; c < UP_ColCount; ++c) fresh.setValue(c, r, s.value(c, r));
    return typedReads(fresh);
}

}  // namespace

// The numbers the store keeps beside its cells follow every kind of write: a
// value, a scale, a limit, the parameter a limit names, the name itself, the
// communication number the name finds, and the rows' count.
TEST(ParaStore, KeptNumbersFollowEveryWrite) {
    ParaStore s;
    s.setDefinitionRows(5);
    s.setValueRows(5);
    const char* rows[][6] = {
        // ComNo, Default, HIndex, High, LIndex, Low
        {"0001", "10", "0", "100", "0", "-5"},
        {"0002", "x", "1", "0001", "-1", "0001"},
        {"0003", "2.5", "1", "0009", "0", "0"},
        {"0004", "", "0", "abc", "1", "0002"},
    };
    for (int i = 0; i < 4; ++i) {
        const int cols[] = {PD_ComNo, PD_Default, PD_HIndex, PD_High, PD_LIndex, PD_Low};
        for (int c = 0; c < 6; ++c) s.setDefinition(cols[c], i + 1, rows[i][c]);
        s.setDefinition(PD_Mul, i + 1, "10");
        s.setValue(UP_Value, i + 1, QString::number(7 * (i + 1)));
        s.setValue(UP_HValue, i + 1, "50");
        s.setValue(UP_LValue, i + 1, "-1");
    }
    ASSERT_EQ(typedReads(s), freshReads(s));

    const std::function<void()> writes[] = {
        [&] { s.setValue(UP_Value, 1, "33"); },         // named by 0002's limits
        [&] { s.setRawValue(1, -12.6); },
        [&] { s.setValue(UP_Value, 2, "no number"); },  // named by 0004's low limit
        [&] { s.setDefinition(PD_Mul, 3, "0.5"); },
        [&] { s.setDefinition(PD_High, 3, "0004"); },   // now names a parameter that exists
        [&] { s.setDefinition(PD_HIndex, 1, "1"); },    // "100" names nothing
        [&] { s.setDefinition(PD_ComNo, 4, "0009"); },  // 0003's high limit finds this row now
        [&] { s.setDefinition(PD_ComNo, 1, "0007"); },  // 0002's limits lose their parameter
        [&] { s.setValue(UP_LValue, 2, "12"); },
        [&] { s.setValue(UP_HValue, 3, "7.5"); },
        [&] { s.setDefinition(PD_Default, 1, "-4"); },
        [&] {
            ParaStore::Batch batch(s);
            s.setDefinition(PD_Low, 2, "0009");
            s.setValue(UP_Value, 4, "61");
        },
        [&] {
            s.setDefinitionRows(4);
            s.setValueRows(4);
        },
        [&] {
            s.setDefinitionRows(6);
            s.setValueRows(6);
            s.setDefinition(PD_ComNo, 5, "0002");
            s.setDefinition(PD_Mul, 5, "3");
            s.setValue(UP_Value, 5, "8");
        },
    };
    int step = 0;
    for (const auto& write : writes) {
        SCOPED_TRACE(step++);
        typedReads(s);  // every number read, so that a stale one would show
        write();
        EXPECT_EQ(typedReads(s), freshReads(s));
    }
}

// The look-ups the store keeps per row give what find() gives at every moment:
// after renumbering, a rename of the named parameter, a batch and fewer rows.
TEST(ParaStore, KeptLookUpsFollowEveryWrite) {
    store::ParaStore s;
    s.setDefinitionRows(7);
    s.setValueRows(7);
    for (int i = 0; i < 6; ++i) s.setDefinition(PD_ComNo, i + 1, hexNo(i));
    s.setDefinition(PD_ComNo, 5, "1");  // index 4 is "1": find pads it to "0001", index 1
    s.setDefinition(PD_High, 3, "0004");
    s.setDefinition(PD_Low, 3, "5");
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(s.findOwn(i), s.find(s.paraCell(PD_ComNo, i))) << i;
            EXPECT_EQ(s.findLimit(i, true), s.find(s.paraCell(PD_High, i))) << i;
            EXPECT_EQ(s.findLimit(i, false), s.find(s.paraCell(PD_Low, i))) << i;
        }
    };
    check("loaded");
    EXPECT_EQ(s.findOwn(4), 1);
    EXPECT_EQ(s.findLimit(2, true), -1);  // nobody has "0004" yet
    s.setDefinition(PD_ComNo, 5, "0004");  // the named number moves to index 4
    check("renumbered");
    EXPECT_EQ(s.findLimit(2, true), 4);
    EXPECT_EQ(s.findOwn(4), 4);
    s.setDefinition(PD_High, 3, "0002");
    s.setDefinition(PD_Low, 3, "");
    check("limits renamed");
    {
        store::ParaStore::Batch batch(s);
        s.setDefinition(PD_ComNo, 3, "0009");
        s.setDefinition(PD_ComNo, 6, "0002");
    }
    check("in a batch");
    EXPECT_EQ(s.findLimit(2, true), 5);
    s.setDefinitionRows(4);
    check("fewer rows");
    EXPECT_EQ(s.findLimit(2, true), -1);

    // Revisions change with every write to their column, and only then.
    const quint64 names = s.definitionRevision(PD_FName), numbers = s.definitionRevision(PD_ComNo);
    s.setDefinition(PD_Unit, 1, "Hz");
    EXPECT_EQ(s.definitionRevision(PD_FName), names);
    s.setDefinition(PD_FName, 1, "Renamed");
    EXPECT_NE(s.definitionRevision(PD_FName), names);
    EXPECT_EQ(s.definitionRevision(PD_ComNo), numbers);
    store::ParaStore other;
    EXPECT_NE(other.definitionRevision(PD_ComNo), numbers);
}
