// The one parse of a typed number: either decimal mark where the language shows
// a decimal comma, never both in one text, nothing but a plain number.
#include <gtest/gtest.h>

#include <optional>

#include "store/cell_number.h"
#include "store/run_state.h"

namespace {

TEST(TypedNumber, TakesTheShownMarkAndRefusesWhatIsNoPlainNumber) {
    const bool systemComma = store::SystemDecimalPoint() == QLatin1Char(',');
    struct Case {
        const char* text;
        bool decimalComma;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {" 12.5 ", false, 12.5},
        {"12.5", true, 12.5},
        {"-0,25", true, -0.25},
        // A comma without the language's decimal comma is the system's mark only.
        {"12,5", false, systemComma ? std::optional<double>(12.5) : std::nullopt},
        {"+3", false, 3},
        {"1e3", true, 1000},
        {"1.2,5", true, std::nullopt},
        {"1,000.5", true, std::nullopt},
        {"", true, std::nullopt},
        {"abc", false, std::nullopt},
        {"inf", false, std::nullopt},
        {"12 5", true, std::nullopt},
    };
    const bool was = store::DecimalComma;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store::DecimalComma = c.decimalComma;
        EXPECT_EQ(store::TypedNumber(QString::fromLatin1(c.text)), c.expected);
    }
    store::DecimalComma = was;
}

}  // namespace
