#pragma once
// The run state of the benchmarks' generated type "BNC" of capacity "2-A75": its
// files in `dir`, English texts from the demo data.
#include <QDir>
#include <QString>

#include "store/run_state.h"

inline void UseBenchType(const QString& dir) {
    store::ResetRunState();
    store::SelInverter.Type = "BNC";
    store::SelInverter.Capacity = "2-A75";
    store::LangPrefix = "Eng";
    store::TypeDir = store::CapDir = dir;
    store::LangFile = QDir(QDT_DEMO_DATA).filePath("lng/English.ini");
}
