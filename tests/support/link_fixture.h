#pragma once
// The small inverter type the link tests run the simulator on (tests/fixtures/link).
#include <QString>

#include "inverter_sim.h"

namespace testing_ui {

inline sim::SimConfig LinkFixtureConfig(const QString& workDir = QStringLiteral(QDT_FIXTURES "/link")) {
    sim::SimConfig cfg;
    cfg.workDir = workDir;
    cfg.type = "LK1";
    cfg.cpu = "100";
    cfg.capacity = "2-A40";
    return cfg;
}

}  // namespace testing_ui
