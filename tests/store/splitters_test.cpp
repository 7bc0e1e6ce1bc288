#include <gtest/gtest.h>

#include "platform/data_line.h"
#include "store/para_store.h"
#include "support/scripted_ui.h"

using namespace store;

TEST(SplitDataLine, FollowsTheQuoteAndBlankRules) {
    struct Case {
        QByteArray line;
        QChar pair;
        QStringList fields;
    } cases[] = {
        {"a,b,c", '\'', {"a", "b", "c"}},
        {"\"a, b\",c", '\'', {"a, b", "c"}},           // quoted comma and blank kept
        {" a b ,\tc\r", '\'', {"ab", "c"}},             // blanks outside quotes dropped, parts join
        {"x\"\"y,z", '\'', {"x'y,z"}},                  // doubled quote: a character, then the second opens quotes
        {"\"x\"\"y\",z", '\'', {"x'y,z"}},               // the pair's second quote toggles again
        {"\"x\"\"\"y\",z", '"', {"x\"\"y,z"}},    // a third quote: the pair rule once more
        {"a,b,,", '"', {"a", "b", "", ""}},             // empty last fields kept
        {"", '"', {""}},
        {"\xc3\xa9t\xc3\xa9,1", '"', {QString::fromUtf8("\xc3\xa9t\xc3\xa9"), "1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitDataLine(c.line, c.pair), c.fields) << c.line.constData();
}

TEST(SplitCsvLine, GivesEveryFieldWithQuotesUnescaped) {
    EXPECT_EQ(SplitCsvLine("0011,100,1,0"), QStringList({"0011", "100", "1", "0"}));
    EXPECT_EQ(SplitCsvLine("a\"\"b\",c"), QStringList({"a\"b", "c"}));
    EXPECT_EQ(SplitCsvLine("0011,5,,"), QStringList({"0011", "5", "", ""}));
}

// The loaders split with forEachDataField; it must give SplitDataLine's fields.
TEST(DataFields, GiveTheFieldsOfSplitDataLine) {
    QList<QByteArray> lines = {"a,b,c",     "\"a, b\",c", " a b ,\tc\r", "x\"\"y,z", "\"x\"\"y\",z", "\"x\"\"\"y\",z",
                               "a,b,,",     "",           ",",           "\"",       "\"\"",         "\xc3\xa9t\xc3\xa9,1",
                               "0,1,2,-,#", "\"a,\"b"};
    // And lines of the characters that matter, in many orders.
    const char alphabet[] = {'a', '0', ',', '"', ' ', '\t', '\'', '\xc3', '\xa9'};
    quint32 seed = 12345;
    for (int n = 0; n < 3000; ++n) {
        QByteArray line;
        const int len = n % 23;
        for (int i = 0; i < len; ++i) {
            seed = seed * 1664525u + 1013904223u;
            line += alphabet[(seed >> 16) % sizeof alphabet];
        }
        lines << line;
    }
    for (const QByteArray& line : lines)
        for (const char pair : {'\'', '"'}) {
            QStringList fields;
            int commaEnded = 0;
            const auto collect = [&](int k, QByteArrayView bytes, bool endedByComma) {
                EXPECT_EQ(k, fields.size());
                fields << platform::fieldText(bytes);
                commaEnded += endedByComma;
            };
            const int count = platform::forEachDataField(line, pair, collect);
            ASSERT_EQ(fields, SplitDataLine(line, pair)) << line.toHex().constData();
            EXPECT_EQ(count, fields.size());
            EXPECT_EQ(commaEnded, count - 1);  // every field but the last ends with a comma
        }
}
