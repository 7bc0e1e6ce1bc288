#include <gtest/gtest.h>

#include "store/para_store.h"
#include "support/scripted_ui.h"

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
