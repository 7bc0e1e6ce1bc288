// The operating system's memory figures as the about box reads them.
#include <gtest/gtest.h>

#include "platform/memory_status.h"

namespace {

// Checks the live figures only for plausible bounds, since they differ by machine, then swaps the
// source behind the query for fixed figures and puts the old one back.
TEST(MemoryStatus, TheSystemReportsItsMemory) {
    const platform::MemoryStatus m = platform::SystemMemoryStatus();
    EXPECT_GT(m.totalPhysical, 0u);
    EXPECT_LE(m.availPhysical, m.totalPhysical);
    EXPECT_LE(m.memoryLoad, 100u);
}

TEST(MemoryStatus, AReplacedSourceAnswersUntilRestored) {
    const platform::MemoryStatusSource old =
        platform::SetMemoryStatusSource([] { return platform::MemoryStatus{7, 5ull << 32, 1ull << 32}; });
    // A failed EXPECT, unlike ASSERT, does not leave the test, so the old source is still restored
    // below.
    EXPECT_EQ(platform::QueryMemoryStatus().totalPhysical, 5ull << 32);
    platform::SetMemoryStatusSource(old);
    EXPECT_EQ(platform::QueryMemoryStatus().totalPhysical, platform::SystemMemoryStatus().totalPhysical);
}

}  // namespace
