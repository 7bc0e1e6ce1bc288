#include "connection/startup_dialog.h"

#include <QDir>

#include "platform/ini_file.h"
#include "platform/path_lookup.h"
#include "store/run_state.h"
#include "ui/components.h"

using namespace store;

namespace connection {

Ttype* type = nullptr;

int VoltageClassOf(const QString& capacity) {
    if (capacity.isEmpty()) return 0;
    const QChar c = capacity[0];
    if (c == 'S') return 2;
    return c.isDigit() ? c.digitValue() : 0;
}

QString MotorKwOf(const QString& capacity) {
    const QString code = capacity.mid(2, 3);
    const qsizetype p = code.indexOf('A') + 1;
    if (p == 1 && code.size() > 1 && code[1] == '7') return "0.75";
    if (p == 1) return "0." + code.mid(1, 1);
    if (p == 2) return code.left(1) + "." + code.mid(2, 1);
    return code.mid(1);
}

Ttype::Ttype(QWidget* owner) : QDialog(owner) {
    setObjectName("type");
    setWindowFlag(Qt::FramelessWindowHint);
    resize(358, 239);
    Label1 = ui::create<QLabel>(this, "Label1", {12, 90, 120, 16});
    Label1->setText("Language");
    LangForm = ui::create<QComboBox>(this, "LangForm", {12, 110, 145, 22});
    Label5 = ui::create<QLabel>(this, "Label5", {12, 144, 200, 16});
    I_TypeForm = ui::create<QComboBox>(this, "I_TypeForm", {12, 164, 109, 22});
    I_CapaForm = ui::create<QComboBox>(this, "I_CapaForm", {128, 164, 70, 22});
    Label2 = ui::create<QLabel>(this, "Label2", {12, 188, 120, 16});
    Label2->setText("CPU Ver.");
    I_CpuForm = ui::create<QComboBox>(this, "I_CpuForm", {12, 208, 93, 22});
    ok = ui::create<QPushButton>(this, "ok", {272, 202, 73, 25});
    ok->setText("OK");
    I_TypeNo = ui::create<QComboBox>(this, "I_TypeNo", {400, 0, 60, 22});
    I_CapaNo = ui::create<QComboBox>(this, "I_CapaNo", {400, 30, 60, 22});
    I_CpuNo = ui::create<QComboBox>(this, "I_CpuNo", {400, 60, 60, 22});
    for (QComboBox* c : {I_TypeNo, I_CapaNo, I_CpuNo}) c->hide();
    connect(ok, &QPushButton::clicked, this, &Ttype::okClick);
    connect(I_TypeForm, &QComboBox::activated, this, &Ttype::I_TypeFormChange);
    connect(I_CpuForm, &QComboBox::activated, this, &Ttype::I_CpuFormChange);
    FormCreate();
}

void Ttype::FormCreate() {
    Label5->setText("Inverter Type-Form");
    const platform::IniFile settings(ProductIni);
    LangForm->addItems(settings.sectionKeys("Language"));
    LanguageIndex = settings.readInteger("Default", "LangNo", 0);
    SelInverter.TypeIndex = settings.readInteger("Default", "InvType", 999);
    SelInverter.CapacityIndex = settings.readInteger("Default", "InvForm", 999);
    SelInverter.CpuIndex = settings.readInteger("Default", "InvCpu", 999);
    const int checkLang = settings.readInteger("Options", "CheckLang", 999);
    CheckInvValue = settings.readInteger("Options", "CheckInv", 999);

    const platform::IniFile catalogue(InverterIni);
    const QStringList types = catalogue.sectionKeys("Type");
    I_TypeForm->addItems(types);
    SelInverter.TypeCount = static_cast<int>(types.size());
    for (const QString& t : types) I_TypeNo->addItem(catalogue.readString("Type", t, "99"));

    LangForm->setCurrentIndex(checkLang == 1 && LanguageIndex != 999 ? LanguageIndex : 0);

    int typePos = 0, capPos = 0, cpuPos = 0;
    // The saved selection; port detection comes with the link's start-up routines.
    if (CheckInvValue == 1 && SelInverter.TypeIndex != 999 && SelInverter.CapacityIndex != 999 &&
        SelInverter.CpuIndex != 999) {
        typePos = SelInverter.TypeIndex;
        capPos = SelInverter.CapacityIndex;
        cpuPos = SelInverter.CpuIndex;
    }
    I_TypeForm->setCurrentIndex(typePos);
    FillCpuAndCapacity(I_TypeForm->currentText(), cpuPos);
    I_CapaForm->setCurrentIndex(capPos);
    I_CpuForm->setCurrentIndex(cpuPos);
}

void Ttype::FillCpuAndCapacity(const QString& typeName, int cpuPosition) {
    I_CpuForm->clear();
    I_CpuNo->clear();
    I_CapaForm->clear();
    I_CapaNo->clear();
    const platform::IniFile catalogue(InverterIni);
    const QString section = typeName + " CPU Ver";
    for (const QString& cpu : catalogue.sectionKeys(section)) {
        I_CpuForm->addItem(cpu);
        I_CpuNo->addItem(catalogue.readString(section, cpu, "0"));
    }
    ListCapacityFiles(typeName, I_CpuForm->itemText(cpuPosition));
    for (int i = 0; i < I_CapaForm->count(); ++i)
        I_CapaNo->addItem(catalogue.readString(typeName, I_CapaForm->itemText(i), "0"));
}

void Ttype::ListCapacityFiles(const QString& typeName, const QString& cpuVersion) {
    const QString folder = platform::dataPath(JoinPath(AppDir, "dat"), typeName + "(" + cpuVersion + ")");
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    QStringList names;
    for (const QString& f : dir.entryList({"*.cap"}, QDir::Files | QDir::Hidden | QDir::System))
        names << f.mid(typeName.size(), f.size() - typeName.size() - 4);
    names.sort();
    I_CapaForm->addItems(names);
}

void Ttype::I_TypeFormChange() {
    FillCpuAndCapacity(I_TypeForm->currentText(), 0);
    I_CpuForm->setCurrentIndex(0);
    I_CapaForm->setCurrentIndex(0);
}

void Ttype::I_CpuFormChange() {
    const int cpu = I_CpuForm->currentIndex();
    I_CapaForm->clear();
    I_CapaNo->clear();
    ListCapacityFiles(I_TypeForm->currentText(), I_CpuForm->currentText());
    const platform::IniFile catalogue(InverterIni);
    for (int i = 0; i < I_CapaForm->count(); ++i)
        I_CapaNo->addItem(catalogue.readString(I_TypeForm->currentText(), I_CapaForm->itemText(i), "0"));
    I_CpuForm->setCurrentIndex(cpu);
    I_CapaForm->setCurrentIndex(0);
}

void Ttype::okClick() { accept(); }

void Ttype::done(int r) {
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(r);
}

void Ttype::FormClose() {
    LanguageIndex = LangForm->currentIndex();
    LangName = LangForm->currentText();
    LangPrefix = LangName.left(3);
    SelInverter.TypeIndex = I_TypeForm->currentIndex();
    SelInverter.CapacityIndex = I_CapaForm->currentIndex();
    SelInverter.CpuIndex = I_CpuForm->currentIndex();
    platform::IniFile settings(ProductIni);
    DecimalComma = settings.readBool("Language", LangName, false);
    settings.writeInteger("Default", "LangNo", LanguageIndex);
    settings.writeInteger("Default", "InvType", SelInverter.TypeIndex);
    settings.writeInteger("Default", "InvForm", SelInverter.CapacityIndex);
    settings.writeInteger("Default", "InvCpu", SelInverter.CpuIndex);
    SelInverter.Type = I_TypeForm->currentText();
    SelInverter.Capacity = I_CapaForm->currentText();
    SelInverter.CpuVersion = I_CpuForm->currentText();
    VoltageClass = VoltageClassOf(SelInverter.Capacity);
    MotorKwText = MotorKwOf(SelInverter.Capacity);
    // Every name here comes from a data file: none may lead out of its folder.
    LangFile = platform::dataPath(LngDir, LangName + ".ini");
    AppHelp = platform::dataPath(AppDir, EditionName + "(" + LangPrefix + ").hlp");
    TypeDir = platform::dataPath(JoinPath(AppDir, "dat"), SelInverter.Type + "(" + SelInverter.CpuVersion + ")");
    CapDir = TypeDir;
    TypeIni = TypeDir.isEmpty() ? QString() : platform::dataPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").ini");
    TypeHelp = TypeDir.isEmpty() ? QString() : platform::dataPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").hlp");
}

}  // namespace connection
