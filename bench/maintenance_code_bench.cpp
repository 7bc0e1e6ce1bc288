// Checking an entered maintenance password against the stored hashes: the cost of
// one OK in the maintenance dialog (a wrong password tries every code).
#include <benchmark/benchmark.h>

#include "connection/maintenance_password.h"

using namespace connection;

static void BM_WrongPasswordAgainstBuiltInCodes(benchmark::State& state) {
    const std::vector<MaintenanceCode> codes = BuiltInMaintenanceCodes();
    for (auto _ : state) benchmark::DoNotOptimize(MatchMaintenanceCode(codes, "not-a-code"));
}
BENCHMARK(BM_WrongPasswordAgainstBuiltInCodes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
