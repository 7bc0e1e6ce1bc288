#pragma once
// What the start benchmarks run on: a copy of the demo working folder whose
// settings name a simulated inverter that answers on a pseudo-terminal.
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QString>

#include "inverter_sim.h"
#include "platform/ini_file.h"

// Copies the demo folder's settings, type data and languages into `work` and
// starts `inv` there; false with the reason in `error`.
inline bool PrepareDemoStart(const QString& work, sim::InverterSim& inv, QString& error) {
    const QDir src(QDT_DEMO_DATA);
    QFile::copy(src.filePath("HQDT284.ini"), QDir(work).filePath("HQDT284.ini"));
    std::system(qPrintable("cp -r '" + src.filePath("dat") + "' '" + src.filePath("lng") + "' '" + work + "'"));
    sim::SimConfig cfg;
    cfg.workDir = work;
    cfg.type = "QV7";
    cfg.cpu = "100";
    cfg.capacity = "S-A40";
    if (!inv.load(cfg, &error) || !inv.start(qlink::Protocol::Maker, &error)) {
        error = "simulated inverter: " + error;
        return false;
    }
    platform::IniFile(QDir(work).filePath("HQDT284.ini")).writeString("Comms", "Device", inv.deviceName());
    return true;
}
