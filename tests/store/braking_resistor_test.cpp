// The braking-resistor conversion as a table of cases: the class-2 floor for
// small motors, the bounds of the ratio, the truncation of the second step, and
// the inputs that give no ratio.
#include <gtest/gtest.h>

#include <cmath>

#include "store/braking_resistor.h"

using store::ConvertBrakingResistor;

namespace {

TEST(BrakingResistor, ConvertsResistanceAndCapacityToTheRatioOrItsShare) {
    struct Case {
        double ohms, capacity;
        int voltageClass;
        const char* motorKw;
        double mode1;  // the ratio
        double mode2;  // the share, whole
    } cases[] = {
        {100, 120, 2, "0.75", 20, 5},           // 15.5 lifted to the floor of small motors
        {100, 120, 4, "0.75", 62.1378, 1},      // trunc(1.61)
        {40, 1500, 2, "3.7", 3.10688, 32},      // no floor above 1.5 kW
        {40, 1500, 2, "1.5", 20, 5},            // the floor at exactly 1.5 kW
        {10, 10, 4, "0.4", 255, 1},             // capped at 255; trunc(0.39) raised to 1
        {200, 3000, 4, "7.5", 1.24276, 80},
        {2000, 3000, 4, "7.5", 1, 100},         // below 1 raised to 1; 100 / 1 stays 100
        {100, 120, 3, "abc", 62.1378, 1},       // the motor capacity is read in class 2 only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ohms << " ohm, " << c.capacity << " W, class " << c.voltageClass
                                        << ", " << c.motorKw << " kW");
        const std::optional<double> ratio = ConvertBrakingResistor(c.ohms, c.capacity, c.voltageClass, c.motorKw, 1);
        ASSERT_TRUE(ratio.has_value());
        EXPECT_NEAR(*ratio, c.mode1, 1e-4);
        for (int mode : {2, 5}) {
            const std::optional<double> share =
                ConvertBrakingResistor(c.ohms, c.capacity, c.voltageClass, c.motorKw, mode);
            ASSERT_TRUE(share.has_value());
            EXPECT_EQ(*share, c.mode2);
        }
    }
}

TEST(BrakingResistor, InputsWithoutARatioGiveNothing) {
    struct Case {
        double ohms, capacity;
        int voltageClass;
        const char* motorKw;
    } cases[] = {
        {0, 120, 4, "1.5"},      // no division by zero
        {100, 0, 4, "1.5"},
        {-100, -120, 4, "1.5"},  // a positive product of two negative entries
        {100, 120, 2, "n/a"},    // class 2 needs the motor capacity
        {100, 120, 2, ""},
        {INFINITY, 120, 4, "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ohms << " ohm, " << c.capacity << " W, class " << c.voltageClass);
        EXPECT_FALSE(ConvertBrakingResistor(c.ohms, c.capacity, c.voltageClass, c.motorKw, 1).has_value());
        EXPECT_FALSE(ConvertBrakingResistor(c.ohms, c.capacity, c.voltageClass, c.motorKw, 2).has_value());
    }
}

}  // namespace
