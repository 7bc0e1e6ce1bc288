// The motor catalogue read from a small file of the test's own: lists in file
// order, the series of a type name by language, the fallback series and the
// missing values.
#include <gtest/gtest.h>

#include "store/motor_catalogue.h"
#include "support/temp_workdir.h"

using store::MotorCatalogue;
using testing_ui::TempWorkDir;

namespace {

const QByteArray Catalogue =
    "; test catalogue\r\n"
    "[Form]\r\n11=1\r\n0.4=1\r\n0.75=1\r\n1.5=1\r\n"
    "[Type(Eng)]\r\nStandard motor=Quenmark\r\nSpecial motor=Wexford\r\nRetro motor=Wexford Old\r\n"
    "[Type(Ger)]\r\nNormmotor=Quenmark\r\nSondermotor=Wexford\r\n"
    "[Quenmark(200V-0.75kW-4p)]\r\nCurrent=3.4\r\nVoltage=200\r\nR1=2900\r\nR2=2200\r\nM=880.5\r\nL0=52.83\r\n"
    "[Wexford(200V-0.75kW-4p)]\r\nCurrent=3.1\r\nVoltage=190\r\n"
    "[Wexford(400V-1.5kW-4p)]\r\nVoltage=400\r\n"
    "[Wexford Old(200V-0.75kW-4p)]\r\nCurrent=\r\n";

class Catalogue_ : public ::testing::Test {
protected:
    void SetUp() override { work.write("dat/Motor.ini", Catalogue); }
    MotorCatalogue catalogue() const { return MotorCatalogue(work.file("dat/Motor.ini")); }
    TempWorkDir work;
};

TEST_F(Catalogue_, ListsAreTheKeyNamesInFileOrder) {
    const MotorCatalogue c = catalogue();
    EXPECT_EQ(c.Capacities(), (QStringList{"11", "0.4", "0.75", "1.5"}));
    EXPECT_EQ(c.TypeNames("Eng"), (QStringList{"Standard motor", "Special motor", "Retro motor"}));
    EXPECT_EQ(c.TypeNames("Ger"), (QStringList{"Normmotor", "Sondermotor"}));
    // A language without a type section offers no types.
    EXPECT_TRUE(c.TypeNames("Fra").isEmpty());
}

TEST_F(Catalogue_, RatedCurrentLookups) {
    const MotorCatalogue c = catalogue();
    struct Case {
        const char* type;
        const char* lang;
        const char* volts;
        const char* kw;
        const char* poles;
        const char* current;
    } cases[] = {
        {"Special motor", "Eng", "200", "0.75", "4", "3.1"},   // its own series
        {"Sondermotor", "Ger", "200", "0.75", "4", "3.1"},     // the same series by its German name
        {"Standard motor", "Eng", "200", "0.75", "4", "3.4"},
        {"Typed motor", "Eng", "200", "0.75", "4", "3.4"},     // not in the list: the fallback series
        {"", "Eng", "200", "0.75", "4", "3.4"},
        {"Special motor", "Fra", "200", "0.75", "4", "3.4"},   // no type section: the fallback series
        {"Special motor", "Eng", "400", "1.5", "4", "Err."},   // the section lacks Current
        {"Special motor", "Eng", "200", "0.750", "4", "Err."}, // another form of the capacity
        {"Special motor", "Eng", "200", "0.75", "6", "Err."},  // no such section
        {"Retro motor", "Eng", "200", "0.75", "4", ""},        // Current is empty
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.type) + "/" + k.lang + "/" + k.kw + "/" + k.poles);
        EXPECT_EQ(c.RatedCurrent(k.type, k.lang, k.volts, k.kw, k.poles), k.current);
    }
}

TEST_F(Catalogue_, OtherValuesOfAMotorSectionAndTheSectionName) {
    const MotorCatalogue c = catalogue();
    EXPECT_EQ(MotorCatalogue::MotorSection("Quenmark", "200", "0.75", "4"), "Quenmark(200V-0.75kW-4p)");
    EXPECT_EQ(c.MotorValue("Standard motor", "Eng", "200", "0.75", "4", "Voltage"), "200");
    EXPECT_EQ(c.MotorValue("Standard motor", "Eng", "200", "0.75", "4", "M"), "880.5");
    EXPECT_EQ(c.MotorValue("Standard motor", "Eng", "200", "0.75", "4", "L0"), "52.83");
    EXPECT_EQ(c.MotorValue("Special motor", "Eng", "200", "0.75", "4", "R1"), "Err.");
}

TEST_F(Catalogue_, AMissingFileOffersNothingAndLooksUpNothing) {
    const MotorCatalogue c(work.file("dat/None.ini"));
    EXPECT_TRUE(c.Capacities().isEmpty());
    EXPECT_TRUE(c.TypeNames("Eng").isEmpty());
    EXPECT_EQ(c.RatedCurrent("Standard motor", "Eng", "200", "0.75", "4"), "Err.");
}

}  // namespace
