#pragma once
// The demo types the dialog tests run on: the complete one and the two reduced
// ones, each with the CPU version and capacity it is loaded with.
namespace testing_ui {

struct DemoType {
    const char* name;
    const char* cpu;
    const char* capacity;
};

inline constexpr DemoType DemoTypes[] = {{"QV7", "100", "2-1A5"}, {"QM3", "200", "2-1A5"}, {"QL2", "090", "2-A75"}};

}  // namespace testing_ui
