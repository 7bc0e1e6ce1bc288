/*
 * Prepares an inverter type for a test and loads it into the global data form. The loaders first
 * put any files they bring into the temporary folder, then set the language, selection and path
 * globals, and end in one shared load step that works from those globals. The order matters: the
 * form takes its messages from LangFile when it is created, so the language has to be chosen
 * before that.
 */
#include "support/store_fixture.h"

#include "table/data_form.h"
#include "store/run_state.h"
#include "table/type_loader.h"

using namespace store;
using namespace table;

namespace testing_ui {

QByteArray numberedLanguageFile() {
    QByteArray out = "[General]\r\n";
    // Keys count from 1 and texts from 0: Message1 reads M0 and the last, Message106, reads M105.
    for (int n = 0; n < 106; ++n) out += "Message" + QByteArray::number(n + 1) + "=M" + QByteArray::number(n) + "\r\n";
    return out;
}

void writeFixtureType(TempWorkDir& wd, const FixtureType& t) {
    wd.write("lng/English.ini", numberedLanguageFile());
    // The defaults give dat/TST(V1)/, holding TST(Eng).inv and TST2-A75.cap.
    const QString folder = "dat/" + t.type + "(" + t.cpu + ")/";
    wd.write(folder + t.type + "(Eng).inv", t.inv.join("\r\n").toUtf8() + "\r\n");
    wd.write(folder + t.type + t.capacity + ".cap", t.cap.join("\r\n").toUtf8() + "\r\n");
    LangName = "English";
    LangPrefix = "Eng";
    LangFile = wd.file("lng/English.ini");
    SelInverter.Type = t.type;
    SelInverter.CpuVersion = t.cpu;
    SelInverter.Capacity = t.capacity;
    TypeDir = wd.file("dat/" + t.type + "(" + t.cpu + ")");
    CapDir = TypeDir;
    TypeIni = TypeDir + "/" + t.type + "(Eng).ini";
}

namespace {

// The chosen type and capacity into a fresh data form.
bool loadChosenType() {
    createDataForm();
    QStringList capPara, capParaR;
    // The chain stops at the first step that fails, so the grid is built only once type and
    // capacity data have both loaded.
    return LoadTypeData() && LoadCapacityData(capPara, capParaR) && BuildValueGrid() == BuildResult::Done;
}

}  // namespace

bool loadFixtureType(TempWorkDir& wd, const FixtureType& t) {
    writeFixtureType(wd, t);
    return loadChosenType();
}

bool loadType(TempWorkDir& wd, const QString& type, const QString& cpu, const QString& capacity,
              const QString& language) {
    LangName = language;
    LangPrefix = language.left(3);
    LangFile = wd.file("lng/" + language + ".ini");
    SelInverter.Type = type;
    SelInverter.CpuVersion = cpu;
    SelInverter.Capacity = capacity;
    TypeDir = CapDir = wd.file("dat/" + type + "(" + cpu + ")");
    TypeIni = TypeDir + "/" + type + "(" + LangPrefix + ").ini";
    return loadChosenType();
}

bool loadDemoType(TempWorkDir& wd, const QString& type, const QString& cpu, const QString& capacity,
                  const QString& language) {
    wd.copyDemoData();
    return loadType(wd, type, cpu, capacity, language);
}

bool loadLinkType(TempWorkDir& wd) {
    wd.copyIn(QDT_FIXTURES "/link", ".");
    // Written after the copy, so that it replaces any language file of that name the fixture
    // folder brought along.
    wd.write("lng/English.ini", numberedLanguageFile());
    return loadType(wd, "LK1", "100", "2-A40");
}

void createDataForm() {
    // The data form reads its messages at creation: a test that has not chosen a
    // language gets the numbered list (message n reads "Mn").
    if (LangFile.isEmpty()) LangFile = QStringLiteral(QDT_FIXTURES "/lng/English.ini");
    delete Parameters;
    Parameters = new TParameters;
}

void destroyDataForm() {
    delete Parameters;
    Parameters = nullptr;
}

}  // namespace testing_ui
