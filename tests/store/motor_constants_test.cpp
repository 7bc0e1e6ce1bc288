// Motor constants between the inverter's relative values and mOhm/mH, the step of
// the resistance up-downs, the standard-motor test and the catalogue lookup.
#include <gtest/gtest.h>

#include <cmath>

#include "store/motor_catalogue.h"
#include "store/motor_constants.h"
#include "support/temp_workdir.h"

using namespace store;

namespace {

// An inverter of 11 A (FE70 = 110 at scale 10) on the 200 V class.
const InverterRating Rated11A{static_cast<float>(110 / 10.0), 200};

// Resistance in mOhm is the scaled raw value divided by (rated current * 542.976 / volts), times
// 1000. Here that is 3.00 / (11 * 542.976 / 200 = 29.86368) * 1000 = 100.4565. The position is the
// number of whole tens of mOhm, cut off and not rounded, so 100.46 gives 10.
TEST(MotorConstants, TheWorkedExampleBothWays) {
    // 0402 holds 3.00 (raw 300 at scale 100): 100.456... mOhm.
    const ShownConstant r = ShowConstant(MotorConstant::Resistance, 300, 100, false, Rated11A);
    EXPECT_FALSE(r.error);
    EXPECT_NEAR(r.value, 100.456474, 1e-5);
    EXPECT_EQ(r.text(), "100.46");
    EXPECT_EQ(r.position, 10);
    // The way back starts from the rounded text, so it misses 300 slightly: 0.10046 * 29.86368 *
    // 100 = 300.0105. ConstantToRaw returns that fraction and leaves the rounding to its caller.
    const std::optional<double> rBack = ConstantToRaw(MotorConstant::Resistance, 100.46, 100, Rated11A);
    ASSERT_TRUE(rBack);
    EXPECT_NEAR(*rBack, 300.0105, 1e-3);
    EXPECT_EQ(std::lround(*rBack), 300);

    // 0404 holds 150.0 (raw 1500 at scale 10): 313.926... mH.
    const ShownConstant l = ShowConstant(MotorConstant::Inductance, 1500, 10, false, Rated11A);
    EXPECT_EQ(l.text(), "313.9");
    // Inductance counts its position in whole mH, not in tens as resistance does.
    EXPECT_EQ(l.position, 313);
    // Showing one decimal lost 0.026 mH, which lands just below the stored number. Cutting off the
    // fraction would store 1499, so a caller has to round to the nearest integer.
    const std::optional<double> lBack = ConstantToRaw(MotorConstant::Inductance, 313.9, 10, Rated11A);
    ASSERT_TRUE(lBack);
    EXPECT_NEAR(*lBack, 1499.87, 1e-2);
    EXPECT_EQ(std::lround(*lBack), 1500);
}

TEST(MotorConstants, TheShownValueIsSinglePrecision) {
    // A rated current that single precision cannot hold exactly (8.2 A).
    const InverterRating rating{static_cast<float>(82 / 10.0), 400};
    const std::optional<float> shown = ConstantToShown(MotorConstant::Resistance, 123, 10, rating);
    ASSERT_TRUE(shown);
    // The expected value is worked out in double and narrowed once at the end: 12.3 / (8.2 *
    // 542.976 / 400) * 1000 is about 1105.02. EXPECT_EQ wants the very same float, so narrowing an
    // intermediate result could break it. The current comes from the rating's float, because 8.2
    // as a double is a slightly different number.
    const double exact = (123 / 10.0) / (double(rating.ratedCurrent) * 542.976 / 400) * 1000;
    EXPECT_EQ(*shown, static_cast<float>(exact));
}

TEST(MotorConstants, TypesThatKeepTheShownUnitsShowTheStoredValue) {
    // The rating does not matter then, not even a missing one.
    for (const InverterRating& rating : {Rated11A, InverterRating{}}) {
        // With the flag set the raw value is just divided by its scale, 123456 / 100 = 1234.56.
        // The position still follows the shown value: 1234.56 / 10, cut to 123.
        const ShownConstant r = ShowConstant(MotorConstant::Resistance, 123456, 100, true, rating);
        EXPECT_EQ(r.text(), "1234.56");
        EXPECT_EQ(r.position, 123);
        const ShownConstant l = ShowConstant(MotorConstant::Inductance, 1500, 10, true, rating);
        EXPECT_EQ(l.text(), "150");
        EXPECT_EQ(l.position, 150);
        EXPECT_EQ(ShowConstant(MotorConstant::Inductance, 2531, 10, true, rating).text(), "253.1");
    }
}

TEST(MotorConstants, WithoutRatedCurrentOrVoltageNothingIsConverted) {
    const InverterRating cases[] = {
        {0, 200},                          // no rated current
        {11, 0},                           // no voltage class chosen
        {11, -200},
        {std::nanf(""), 200},
    };
    for (const InverterRating& rating : cases) {
        SCOPED_TRACE(rating.volts);
        // NaN compares false with any number, so a check such as current <= 0 would let it through
        // as usable. The check has to ask for a positive current instead.
        EXPECT_FALSE(rating.usable());
        for (MotorConstant kind : {MotorConstant::Resistance, MotorConstant::Inductance}) {
            const ShownConstant s = ShowConstant(kind, 300, 100, false, rating);
            EXPECT_TRUE(s.error);
            EXPECT_EQ(s.text(), "Err.");
            // The result is an empty optional and not 0, which a caller could take for a real
            // value and store.
            EXPECT_FALSE(ConstantToRaw(kind, 100, 100, rating));
        }
    }
}

// A step counts positions of 10 mOhm, so 1, 10 and 100 mean 10, 100 and 1000 mOhm. Positions 11 to
// 99 return the step passed in, which is why 500.00 stands in the table twice with different
// results.
TEST(MotorConstants, TheResistanceStepFollowsThePosition) {
    struct Case {
        double shown;  // mOhm
        int last;      // the step set before
        int position;
        int step;
    } cases[] = {
        {109.99, 100, 10, 1},   // up to position 10: 10 mOhm
        {0.00, 10, 0, 1},
        {500.00, 1, 50, 1},     // between 10 and 100 the step stays
        {500.00, 10, 50, 10},
        {990.00, 100, 99, 100},
        {1000.00, 1, 100, 10},  // from 100: 100 mOhm
        {9999.00, 100, 999, 10},
        {10000.00, 1, 1000, 100},  // from 1000: 1000 mOhm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Cutting the position matters at the borders. 109.99 gives 10 and resets the step to 1,
        // while rounding to 11 would keep the old step of 100. In the same way 9999.00 gives 999
        // and stays at step 10.
        const ShownConstant s = ShowConstantValue(MotorConstant::Resistance, c.shown);
        EXPECT_EQ(s.position, c.position);
        EXPECT_EQ(ResistanceStep(s.position, c.last), c.step);
    }
}

TEST(MotorConstants, TheStandardMotorIsTheInvertersCapacityWithFourPoles) {
    struct Case {
        const char* capacity;
        const char* poles;
        const char* motorKw;
        bool standard;
    } cases[] = {
        {"0.40", "4", "0.4", true},
        {"1.50", "4", "1.5", true},
        {"0.4K", "4", "0.4", true},   // any last character
        {"0.40", "6", "0.4", false},
        {"0.40", "04", "0.4", false}, // the poles text exactly "4"
        {"0.4", "4", "0.4", false},   // not one character longer
        {"0.400", "4", "0.4", false},
        {"", "4", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.capacity) + " " + c.poles + " " + c.motorKw);
        // The capacity must be the motor's kW text plus exactly one more character, whatever that
        // is. The texts are not compared as numbers, so "0.4" against "0.4" fails although the
        // values agree, and two empty texts fail as well.
        EXPECT_EQ(IsStandardMotor(c.capacity, c.poles, c.motorKw), c.standard);
    }
}

TEST(MotorConstants, TheCatalogueWritesCapacitiesWithoutTrailingZeros) {
    const std::pair<const char*, const char*> cases[] = {
        {"7.50", "7.5"}, {"11.00", "11"}, {"30", "30"}, {"0.75", "0.75"}, {"0.40", "0.4"}, {"15", "15"},
        {"10", "10"},    {"1.", "1"},     {"", ""},
    };
    for (const auto& [typed, kw] : cases) {
        SCOPED_TRACE(typed);
        // Zeros are dropped only behind a decimal point, and then the point itself if nothing
        // follows it. Without that limit "30" and "10" would turn into 3 kW and 1 kW.
        EXPECT_EQ(CatalogueKw(typed), kw);
    }
}

TEST(MotorConstants, CatalogueLookupByTheDialogsTexts) {
    testing_ui::TempWorkDir work;
    work.write("dat/Motor.ini",
               "[Form]\r\n7.5=1\r\n30=1\r\n"
               "[Type(Eng)]\r\nStandard motor=Quenmark\r\nVector motor=Quenmark VX\r\n"
               "[Quenmark(200V-7.5kW-4p)]\r\nR1=420\r\nR2=315\r\nM=166.2\r\nL0=9.97\r\n"
               "[Quenmark VX(400V-30kW-4p)]\r\nR1=88\r\nR2=66\r\nM=41.5\r\n"
               "[Quenmark(200V-3kW-4p)]\r\nR1=1\r\nR2=1\r\nM=1\r\nL0=1\r\n");
    const MotorCatalogue catalogue(work.file("dat/Motor.ini"));
    struct Case {
        const char* type;
        int volts;
        const char* kw;
        const char* poles;
        MotorCatalogue::Constants expected;
    } cases[] = {
        {"Standard motor", 200, "7.50", "4", {"420", "315", "166.2", "9.97"}},
        {"Typed name", 200, "7.5", "4", {"420", "315", "166.2", "9.97"}},   // the fallback series
        {"Vector motor", 400, "30", "4", {"88", "66", "41.5", "Err."}},     // 30 kW, not 3; no L0
        {"Standard motor", 200, "7.5", "6", {"Err.", "Err.", "Err.", "Err."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.kw);
        // The capacity is brought to the catalogue's form before the section name is built, so
        // "7.50" finds Quenmark(200V-7.5kW-4p). RatedCurrent does not do this and needs the exact
        // text. Each key fails by itself: a missing L0 gives "Err." and leaves the other three
        // values intact.
        const MotorCatalogue::Constants k = catalogue.MotorConstants(c.type, "Eng", c.volts, c.kw, c.poles);
        EXPECT_EQ(k.r1, c.expected.r1);
        EXPECT_EQ(k.r2, c.expected.r2);
        EXPECT_EQ(k.m, c.expected.m);
        EXPECT_EQ(k.l0, c.expected.l0);
    }
}

}  // namespace
