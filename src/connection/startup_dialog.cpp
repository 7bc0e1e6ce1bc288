/*
 * Lets the user choose the language and the inverter's type, capacity and CPU version, and derives
 * the run's file paths from them. FormCreate, run by the constructor, fills the lists from the
 * settings and the catalogue, then either restores the saved choice or has Detect search the
 * serial ports and ask the drive. The type, capacity and CPU lists each have a hidden list of
 * codes in the same row order, so a value read from the drive becomes the row to select. Closing
 * goes through done() to FormClose, which saves the choice and fills the shared run state.
 */
#include "connection/startup_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QResource>
#include <QScreen>
#include <QShowEvent>

#include "connection/comm_setup.h"
#include "link/comm_settings.h"
#include "link/link_state.h"
#include "platform/ini_file.h"
#include "platform/path_lookup.h"
#include "store/run_state.h"
#include "ui/components.h"
#include "ui/hourglass.h"
#include "ui/message_box.h"
#include "ui/qt_translations.h"

using namespace store;

namespace connection {

Ttype* type = nullptr;
// Shared by all dialog objects: raised when ScanPorts starts and lowered in the destructor, after
// the probe line is closed.
bool Ttype::portHeld_ = false;

// The first character decides: 'S' gives 2, a digit gives its own value, and an empty text or any
// other character gives 0.
int VoltageClassOf(const QString& capacity) {
    if (capacity.isEmpty()) return 0;
    const QChar c = capacity[0];
    if (c == 'S') return 2;
    return c.isDigit() ? c.digitValue() : 0;
}

// Works on the third to fifth characters, where 'A' takes the place of the decimal point and p is
// its place counted from 1, or 0 when there is none. "20A75" gives "0.75", "20A40" gives "0.4",
// "201A5" gives "1.5" and "20022" gives "22". A 7 after a leading 'A' is a case of its own because
// the general rule keeps one digit only.
QString MotorKwOf(const QString& capacity) {
    const QString code = capacity.mid(2, 3);
    const qsizetype p = code.indexOf('A') + 1;
    if (p == 1 && code.size() > 1 && code[1] == '7') return "0.75";
    if (p == 1) return "0." + code.mid(1, 1);
    if (p == 2) return code.left(1) + "." + code.mid(2, 1);
    return code.mid(1);
}

namespace {

constexpr int kImageWidth = 358;
constexpr int kImageHeight = 239;

QLabel* boldLabel(QWidget* parent, const char* name, QRect geo, const QString& text) {
    auto* l = ui::create<QLabel>(parent, name, geo, text);
    QFont f = l->font();
    f.setFamilies({"Arial", f.family()});
    f.setBold(true);
    l->setFont(f);
    return l;
}

QComboBox* hiddenList(QWidget* parent, const char* name, int y) {
    auto* c = ui::create<QComboBox>(parent, name, {kImageWidth + 20, y, 60, 22});
    c->hide();
    return c;
}

}  // namespace

QPixmap Ttype::StartupPicture() {
    // The pixels as they are, four bytes each (red, green, blue, unused), row by row.
    const QResource pixels(QStringLiteral(":/images/startup.rgbx"));
    // The size must be exactly 358 x 239 x 4 = 342248 bytes, as QImage reads the buffer without
    // knowing its length, and a compressed resource would not hold plain pixels. Either mismatch
    // gives a null pixmap.
    if (pixels.size() != qint64(kImageWidth) * kImageHeight * 4 ||
        pixels.compressionAlgorithm() != QResource::NoCompression)
        return QPixmap();
    return QPixmap::fromImage(
        QImage(pixels.data(), kImageWidth, kImageHeight, kImageWidth * 4, QImage::Format_RGBX8888));
}

Ttype::Ttype(QWidget* owner) : QDialog(owner), link_(StartTimeoutMs) {
    setObjectName("type");
    setWindowFlag(Qt::FramelessWindowHint);
    resize(kImageWidth + 100, kImageHeight);  // designed wider: the lists lie beyond the picture
    Image1 = ui::create<QLabel>(this, "Image1", {0, 0, kImageWidth, kImageHeight});
    Label1 = boldLabel(this, "Label1", {12, 90, 140, 16}, "Language");
    LangForm = ui::create<QComboBox>(this, "LangForm", {12, 110, 145, 22});
    Label5 = boldLabel(this, "Label5", {12, 144, 200, 16}, "Inverter Type-Form");
    I_TypeForm = ui::create<QComboBox>(this, "I_TypeForm", {12, 164, 109, 22});
    I_TypeForm->setMaxVisibleItems(10);
    I_CapaForm = ui::create<QComboBox>(this, "I_CapaForm", {128, 164, 73, 22});
    I_CapaForm->setMaxVisibleItems(10);
    Label2 = boldLabel(this, "Label2", {12, 188, 140, 16}, "CPU Ver.");
    I_CpuForm = ui::create<QComboBox>(this, "I_CpuForm", {12, 208, 93, 22});
    I_CpuForm->setMaxVisibleItems(9);
    ok = ui::create<QPushButton>(this, "ok", {272, 202, 73, 25}, "OK");
    I_TypeNo = hiddenList(this, "I_TypeNo", 0);
    I_CapaNo = hiddenList(this, "I_CapaNo", 30);
    I_CpuNo = hiddenList(this, "I_CpuNo", 60);
    ComboAllPort = hiddenList(this, "ComboAllPort", 90);
    ComboPort = hiddenList(this, "ComboPort", 120);
    ComboSpeed = hiddenList(this, "ComboSpeed", 150);
    ComboParity = hiddenList(this, "ComboParity", 180);
    ComboProtocol = hiddenList(this, "ComboProtocol", 210);
    for (const qlink::DetectionTrial& t : qlink::DetectionTrials()) {
        ComboSpeed->addItem(QString::number(t.baud));
        ComboParity->addItem(QString::number(t.parity));
        ComboProtocol->addItem(QString::number(t.protocol));
    }
    connect(ok, &QPushButton::clicked, this, &Ttype::okClick);
    // activated comes from the user's choice and not from setCurrentIndex, so filling the lists in
    // code does not run these handlers.
    connect(I_TypeForm, &QComboBox::activated, this, &Ttype::I_TypeFormChange);
    connect(I_CpuForm, &QComboBox::activated, this, &Ttype::I_CpuFormChange);
    FormCreate();
}

Ttype::~Ttype() {
    link_.close();
    portHeld_ = false;
}

// The order matters: the link settings are read and the type list is filled before Detect runs,
// because it starts from the first and looks codes up in the second.
void Ttype::FormCreate() {
    Image1->setPixmap(StartupPicture());
    Label5->setText("Inverter Type-Form");
    I_CapaForm->resize(70, I_CapaForm->height());
    setFixedSize(Image1->width(), kImageHeight);
    // Centred on the screen, as the design centred it on a 640 x 480 one.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    const platform::IniFile settings(ProductIni);
    // The keys are the language names; FormClose reads the value of the chosen one as the
    // decimal-comma flag.
    LangForm->addItems(settings.sectionKeys("Language"));
    LanguageIndex = settings.readInteger("Default", "LangNo", 0);
    // 999 stands for a value that was never saved. One of them among the three is enough to start
    // a detection below, even with CheckInv at 1.
    SelInverter.TypeIndex = settings.readInteger("Default", "InvType", 999);
    SelInverter.CapacityIndex = settings.readInteger("Default", "InvForm", 999);
    SelInverter.CpuIndex = settings.readInteger("Default", "InvCpu", 999);
    // The options dialog shows an absent key as ticked; here it reads the same.
    const int checkLang = settings.readInteger("Options", "CheckLang", 1);
    CheckInvValue = settings.readInteger("Options", "CheckInv", 1);
    const qlink::CommSettings comms = qlink::LoadCommSettings(ProductIni);
    LinkBaudIndex = comms.baudRate;
    LinkParityIndex = comms.parity;
    LinkProtocol = comms.protocol;
    StartTimeoutMs = 200;

    const platform::IniFile catalogue(InverterIni);
    const QStringList types = catalogue.sectionKeys("Type");
    I_TypeForm->addItems(types);
    SelInverter.TypeCount = static_cast<int>(types.size());
    for (const QString& t : types) I_TypeNo->addItem(catalogue.readString("Type", t, "99"));

    // At program start no language is chosen yet: the built-in texts apply.
    PortMissingText = "Usable serial port is not found.";
    PortMissingCaption = "Confirmation";
    if (!LangFile.isEmpty()) {
        const platform::IniFile language(LangFile);
        PortMissingText = language.readString("General", "Message3", PortMissingText);
        PortMissingCaption = language.readString("General", "Message1", PortMissingCaption);
    }

    LangForm->setCurrentIndex(checkLang == 1 && LanguageIndex >= 0 && LanguageIndex < LangForm->count() ? LanguageIndex
                                                                                                       : 0);

    int typePos = 0, capPos = 0, cpuPos = 0;
    if (CheckInvValue == 1 && SelInverter.TypeIndex != 999 && SelInverter.CapacityIndex != 999 &&
        SelInverter.CpuIndex != 999) {
        typePos = SelInverter.TypeIndex;
        capPos = SelInverter.CapacityIndex;
        cpuPos = SelInverter.CpuIndex;
    } else {
        Detect(typePos, capPos, cpuPos);
    }

    // A position the lists do not hold (a catalogue changed since it was saved)
    // falls back to the first entry rather than to no selection at all.
    auto inList = [](int pos, int count) { return pos >= 0 && pos < count ? pos : 0; };
    typePos = inList(typePos, I_TypeForm->count());
    I_TypeForm->setCurrentIndex(typePos);
    // This first filling only serves to bound cpuPos. FillCpuAndCapacity then lists the capacities
    // of that CPU version and rebuilds the CPU list, which loses its selection, so I_CpuForm is
    // set last.
    FillCpuList(I_TypeForm->currentText());
    cpuPos = inList(cpuPos, I_CpuForm->count());
    FillCpuAndCapacity(I_TypeForm->currentText(), cpuPos);
    I_CapaForm->setCurrentIndex(inList(capPos, I_CapaForm->count()));
    I_CpuForm->setCurrentIndex(cpuPos);
}

void Ttype::showEvent(QShowEvent* e) {
    // Opened again by New, with the language list disabled: the language in use stays.
    if (!LangForm->isEnabled() && !LangName.isEmpty()) {
        // The match ignores letter case. A name that is no longer listed leaves the selection as
        // it is.
        const int i = LangForm->findText(LangName, Qt::MatchFixedString);
        if (i >= 0) LangForm->setCurrentIndex(i);
    }
    QDialog::showEvent(e);
}

void Ttype::ScanPorts() {
    // A serial device opens once: the line lets go of its port (New; the caller
    // opens the line again after this dialog).
    portHeld_ = true;
    if (RSset) RSset->ClosePort();
    allPorts_ = qlink::startupPorts(qlink::LoadCommSettings(ProductIni).device);
    ComboAllPort->clear();
    for (const qlink::StartupPort& p : allPorts_) ComboAllPort->addItem(p.name);
    {
        ui::HourglassCursor wait;
        UsablePortCount = link_.ScanPorts(allPorts_);
    }
    ComboPort->clear();
    for (const qlink::StartupPort& p : link_.usablePorts()) ComboPort->addItem(p.name);
    qlink::PortOpen = false;
    if (UsablePortCount == 0)
        ui::messageBox(PortMissingText, PortMissingCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    else
        ComboPort->setCurrentIndex(0);
}

void Ttype::DetectLink() {
    // The saved port: the device stored with the setting when it is among the
    // scanned ports, else the item it names when that is one of the first seven.
    const qlink::SavedPort saved = qlink::LoadSavedPort(ProductIni);
    int savedIndex = -1;
    bool deviceListed = false;
    for (const qlink::StartupPort& p : allPorts_) {
        if (!saved.device.isEmpty() && p.device == saved.device) {
            deviceListed = true;
            savedIndex = link_.usableIndexOf(p);
            break;
        }
    }
    // Once the saved device is in the scan, its index stands whatever it is; the item number
    // serves only when the device name is empty or not listed.
    if (!deviceListed && saved.item >= 0 && saved.item < qlink::StartupPortItems) {
        for (const qlink::StartupPort& p : allPorts_)
            if (p.item == saved.item) savedIndex = link_.usableIndexOf(p);
    }

    ui::HourglassCursor wait;
    // Each probe ends at its deadline; between probes the screen is kept alive
    // (no input is taken while the detection runs).
    const qlink::DetectionResult r = link_.DetectLink(savedIndex, LinkBaudIndex, LinkParityIndex, LinkProtocol, [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    linkFound_ = r.found;
    if (r.found) {
        FoundPortIndex = r.portIndex;
        LinkBaudIndex = r.baud;
        LinkParityIndex = r.parity;
        LinkProtocol = r.protocol;
    } else {
        // In the course of Detect these markers are short-lived for baud, parity and protocol,
        // which noLink sets to 3, 1 and 0; UsablePortCount keeps its marker.
        UsablePortCount = LinkBaudIndex = LinkParityIndex = LinkProtocol = qlink::NothingFound;
    }
}

// Turns the result round: true means the port did not open, which is why Detect gives up on true.
bool Ttype::OpenPortWith(int portIndex, int baudIndex, int parityIndex) {
    return !link_.OpenPortWith(portIndex, baudIndex, parityIndex);
}

// commError is raised beforehand, so a command that is not exactly one character long reports an
// error without any traffic. The 0 returned then is no reading; callers must look at commError
// first.
qint32 Ttype::TransferParameter(const QString& comNo, const QString& valueText, bool& commError, bool modbus,
                                const QString& command) {
    commError = true;
    if (command.size() != 1) return 0;
    return link_.TransferParameter(comNo, valueText, commError, modbus ? 1 : 0, command[0]);
}

// The positions start at 0, the first entry, and each exit without an identified drive leaves all
// three there, so FormCreate gets usable values. The readings build on one another: the type row
// selects the CPU list, and type and CPU version together select the capacity list.
void Ttype::Detect(int& typePos, int& capPos, int& cpuPos) {
    detectionRan_ = true;
    typePos = capPos = cpuPos = 0;
    auto noLink = [this] {
        LinkBaudIndex = 3;
        LinkParityIndex = 1;
        LinkProtocol = 0;
    };
    ScanPorts();
    if (UsablePortCount < 1) return noLink();
    DetectLink();
    // The markers alone cannot tell: with the device named in the settings eight
    // ports may be usable.
    if (!linkFound_) return noLink();
    if (OpenPortWith(FoundPortIndex, LinkBaudIndex, LinkParityIndex)) return;

    ui::HourglassCursor wait;
    const bool modbus = LinkProtocol != 0;
    bool error = false;
    // The outcome of this write is not used; each read below sets error anew.
    TransferParameter("FB91", QString::number(qlink::LoadAccessCode(ProductIni)), error, modbus, "P");
    qint32 typeCode = 0;
    bool typeRead = false;
    for (int attempt = 0; attempt < 3 && !typeRead; ++attempt) {
        typeCode = TransferParameter("FB07", QString(), error, modbus, "R");
        typeRead = !error;
    }
    const int typeAt = typeRead ? PositionOf(I_TypeNo, typeCode) : -1;
    // The older type does not report itself in FB07 (the read fails, or it answers
    // 0 where no type is coded 0) but reports 65 in FB05.
    if (!typeRead || (typeCode == 0 && typeAt < 0)) {
        const qint32 marker = TransferParameter("FB05", QString(), error, modbus, "R");
        if (error) return;
        typePos = std::max(PositionOf(I_TypeNo, marker), 0);
        // Only 65 identifies the older type; with any other answer the first entries stay
        // selected.
        if (marker != 65) {
            typePos = 0;
            return;
        }
        cpuPos = std::max(ReadCpuIndex(typePos, "FE08"), 0);
        capPos = std::max(ReadCapacityIndex(typePos, "FB58", cpuPos), 0);
        return;
    }
    if (typeAt < 0) return;
    typePos = typeAt;
    cpuPos = std::max(ReadCpuIndex(typePos, "FE08"), 0);
    // Can be -1 here, but does not leave the method so: a nonzero type code raises it to 0, and a
    // code of 0 leads to a reset or to the FB58 reading below.
    capPos = ReadCapacityIndex(typePos, "FB05", cpuPos);
    if (typeCode != 0) {
        capPos = std::max(capPos, 0);
        return;
    }
    // A type coded 0 stands for the older type as well: FB05 decides.
    const qint32 marker = TransferParameter("FB05", QString(), error, modbus, "R");
    if (error || marker != 65) {
        typePos = capPos = cpuPos = 0;
        return;
    }
    typePos = std::max(PositionOf(I_TypeNo, 65), 0);
    capPos = std::max(ReadCapacityIndex(typePos, "FB58", cpuPos), 0);
}

// Compares whole texts, so 65 does not match a row "650". The result is -1 when the code is not
// listed.
int Ttype::PositionOf(QComboBox* codes, qint32 value) const {
    return codes->findText(QString::number(value), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Fills both lists in one pass, which keeps names and codes row for row. Clearing drops the
// selection, so callers that need a certain row must select it afterwards.
void Ttype::FillCpuList(const QString& typeName) {
    I_CpuForm->clear();
    I_CpuNo->clear();
    const platform::IniFile catalogue(InverterIni);
    const QString section = typeName + " CPU Ver";
    for (const QString& cpu : catalogue.sectionKeys(section)) {
        I_CpuForm->addItem(cpu);
        I_CpuNo->addItem(catalogue.readString(section, cpu, "0"));
    }
}

// Only appends: the caller must have cleared I_CapaNo and filled I_CapaForm, or the rows no longer
// correspond.
void Ttype::AddCapacityCodes(const QString& typeName) {
    const platform::IniFile catalogue(InverterIni);
    for (int i = 0; i < I_CapaForm->count(); ++i)
        I_CapaNo->addItem(catalogue.readString(typeName, I_CapaForm->itemText(i), "0"));
}

// The codes belong to a type, so the list is rebuilt for it before the value is looked up. -1
// stands for a failed read as well as for an unlisted code, and Detect turns both into 0.
int Ttype::ReadCpuIndex(int typePosition, const QString& comNo) {
    FillCpuList(I_TypeForm->itemText(typePosition));
    bool error = false;
    const qint32 v = TransferParameter(comNo, QString(), error, LinkProtocol != 0, "R");
    return error ? -1 : PositionOf(I_CpuNo, v);
}

// The capacities depend on the CPU version too, so its position must be known already; Detect
// reads it first.
int Ttype::ReadCapacityIndex(int typePosition, const QString& comNo, int cpuPosition) {
    const QString typeName = I_TypeForm->itemText(typePosition);
    I_CapaForm->clear();
    I_CapaNo->clear();
    FillCpuList(typeName);
    ListCapacityFiles(typeName, I_CpuForm->itemText(cpuPosition));
    AddCapacityCodes(typeName);
    I_CpuForm->setCurrentIndex(0);
    bool error = false;
    const qint32 v = TransferParameter(comNo, QString(), error, LinkProtocol != 0, "R");
    return error ? -1 : PositionOf(I_CapaNo, v);
}

void Ttype::FillCpuAndCapacity(const QString& typeName, int cpuPosition) {
    I_CapaForm->clear();
    I_CapaNo->clear();
    FillCpuList(typeName);
    ListCapacityFiles(typeName, I_CpuForm->itemText(cpuPosition));
    AddCapacityCodes(typeName);
}

void Ttype::ListCapacityFiles(const QString& typeName, const QString& cpuVersion) {
    const QString folder = platform::dataPath(JoinPath(AppDir, "dat"), typeName + "(" + cpuVersion + ")");
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    QStringList names;
    // Cuts off the type name in front and the four characters of ".cap" behind: for type "ABC",
    // the 11 characters of "ABC2022.cap" leave 11 - 3 - 4 = 4, "2022".
    for (const QString& f : dir.entryList({"*.cap"}, QDir::Files | QDir::Hidden | QDir::System))
        names << f.mid(typeName.size(), f.size() - typeName.size() - 4);
    // The choice is saved as a row number, so the order has to be the same at the next start.
    names.sort();
    I_CapaForm->addItems(names);
}

void Ttype::I_TypeFormChange() {
    FillCpuAndCapacity(I_TypeForm->currentText(), 0);
    I_CpuForm->setCurrentIndex(0);
    I_CapaForm->setCurrentIndex(0);
}

// Leaves the CPU list alone, as refilling it would throw away the choice just made.
void Ttype::I_CpuFormChange() {
    I_CapaForm->clear();
    I_CapaNo->clear();
    ListCapacityFiles(I_TypeForm->currentText(), I_CpuForm->currentText());
    AddCapacityCodes(I_TypeForm->currentText());
    I_CapaForm->setCurrentIndex(0);
}

void Ttype::okClick() { accept(); }

// accept() and reject() both end here, so the choice is saved on cancelling too. closed_ limits
// that to once per dialog object, and FormClose comes first so that the run state is ready when
// exec() returns.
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
    // "English" gives "Eng", which then picks the type's files ending in "(Eng).ini" and
    // "(Eng).hlp".
    LangPrefix = LangName.left(3);
    ui::ApplyQtLanguage(LangName);
    SelInverter.TypeIndex = I_TypeForm->currentIndex();
    SelInverter.CapacityIndex = I_CapaForm->currentIndex();
    SelInverter.CpuIndex = I_CpuForm->currentIndex();
    {
        platform::IniFile settings(ProductIni);
        DecimalComma = settings.readBool("Language", LangName, false);
        settings.writeInteger("Default", "LangNo", LanguageIndex);
        settings.writeInteger("Default", "InvType", SelInverter.TypeIndex);
        settings.writeInteger("Default", "InvForm", SelInverter.CapacityIndex);
        settings.writeInteger("Default", "InvCpu", SelInverter.CpuIndex);
    }
    // The link found at creation becomes the saved one. A detection that found
    // nothing keeps what was saved: a drive that was off at start costs no settings.
    if (detectionRan_ && linkFound_ && FoundPortIndex >= 0 && FoundPortIndex < link_.usablePorts().size()) {
        const qlink::StartupPort& port = link_.usablePorts()[FoundPortIndex];
        // This number counts from 1 while the saved item counts from 0: item 2 becomes number 3
        // and is saved as 2.
        FoundPortNumber = port.item + 1;
        qlink::SaveDetectedLink(ProductIni, LinkProtocol, FoundPortNumber - 1, port.device, LinkBaudIndex,
                                LinkParityIndex);
    }
    SelInverter.Type = I_TypeForm->currentText();
    SelInverter.Capacity = I_CapaForm->currentText();
    SelInverter.CpuVersion = I_CpuForm->currentText();
    VoltageClass = VoltageClassOf(SelInverter.Capacity);
    MotorKwText = MotorKwOf(SelInverter.Capacity);
    // Every name here comes from a data file: none may lead out of its folder.
    LangFile = platform::dataPath(LngDir, LangName + ".ini");
    AppHelp = platform::dataPath(AppDir, EditionName + "(" + LangPrefix + ").hlp");
    // The same folder that ListCapacityFiles reads; the two ways of building its name must stay
    // alike.
    TypeDir = platform::dataPath(JoinPath(AppDir, "dat"), SelInverter.Type + "(" + SelInverter.CpuVersion + ")");
    CapDir = TypeDir;
    // Without a type folder the file names stay empty as well, so none is looked up against an
    // empty path.
    TypeIni = TypeDir.isEmpty() ? QString() : platform::dataPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").ini");
    TypeHelp = TypeDir.isEmpty() ? QString() : platform::dataPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").hlp");
}

}  // namespace connection
