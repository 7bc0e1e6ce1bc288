/*
 * Builds the environment options dialog, whose controls themselves hold the options while the
 * program runs. The constructor creates the controls; FormCreate then translates them, loads the
 * settings file and applies the options that act outside the form, which can mean traffic on the
 * serial line through RSset. While the form is open, handlers check the undo limit and keep
 * dependent controls in step. Closing goes through reject(), which checks the undo entry, writes
 * the options and then hides the form. kFlags ties check boxes to settings keys for both loading
 * and writing, and two sample frames keep the colours in their palettes.
 */
#include "connection/environment_options.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <cmath>

#include "connection/comm_setup.h"
#include "link/comm_settings.h"
#include "link/link_state.h"
#include "platform/ini_file.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/value_format.h"
#include "ui/components.h"
#include "ui/language.h"
#include "ui/message_box.h"

using namespace store;
using namespace table;

namespace connection {

TQDTOption* QDTOption = nullptr;

namespace {

constexpr int kFormWidth = 376;
constexpr int kFormHeight = 480;
// Height of Bevel3 once the maintenance group is hidden. From y = 126 it then ends at 292, just
// below CompResult (264 + 20 = 284); the height of 262 given in BuildComponents reaches 388 to
// enclose Bevel6 as well.
constexpr int kBevel3Short = 166;

const QString kOptions = QStringLiteral("Options");

QFrame* bevel(QWidget* parent, const char* name, const QRect& geo) {
    auto* f = ui::create<QFrame>(parent, name, geo);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    // Sent behind its siblings, so that controls lying inside the rectangle stay visible and get
    // the mouse whatever the order of creation.
    f->lower();
    return f;
}

// One flag of [Options]: key, its box, and its value when the key is absent.
struct FlagKey {
    const char* key;
    // A pointer to member, because the table exists before any form does. It is resolved with
    // this->*box, so BuildComponents must have created the box first.
    QCheckBox* TQDTOption::*box;
    bool def;
};

// LoadOptions and FormClose both walk this table, so a new stored flag needs one row here and no
// other code. MainteClear, DispBuffer and ShowTBFM have no row: this form neither loads nor writes
// them.
const FlagKey kFlags[] = {
    {"CheckLang", &TQDTOption::StartLang, true},
    {"CheckInv", &TQDTOption::StartInv, true},
    {"CheckPrt", &TQDTOption::PrinterChk, false},
    {"CheckInvTyp", &TQDTOption::TypCapChk, false},
    {"Eeprom", &TQDTOption::EEPWriteEnable, true},
    {"ChgPara1", &TQDTOption::WriteNotChgPara, true},
    {"ComDisp", &TQDTOption::ParaErrDisp, false},
    {"Result", &TQDTOption::ParaResult, true},
    {"CompDisp", &TQDTOption::CompMsgDisp, false},
    {"ResultC", &TQDTOption::CompResult, true},
    {"Mainte", &TQDTOption::SUMode, false},
    {"ChgPara2", &TQDTOption::SaveNotChgPara, false},
    {"SkipFile", &TQDTOption::ParaSkipSave, false},
    {"RegistFile", &TQDTOption::FileRegist, true},
    {"Entkey", &TQDTOption::ParaEnt, true},
};

constexpr int kDefaultUndoMax = 10;
constexpr int kDefaultCellColor = 16777215;   // white
constexpr int kDefaultBackColor = 14745599;   // pale yellow

}  // namespace

TQDTOption::TQDTOption(QWidget* owner) : QDialog(owner) {
    setObjectName("QDTOption");
    setWindowTitle("Environment Options");
    // CustomizeWindowHint drops the default title bar buttons, leaving just the ones named here:
    // title, system menu and close, with no minimise, maximise or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    BuildComponents();
    setFixedSize(kFormWidth, kFormHeight);
    // Closing the buffer table unticks its option.
    OnDataFormClosed = [] {
        // Goes through the global pointer and captures nothing, so the callback does nothing while
        // QDTOption is null. The untick also reaches DispBufferClick, which returns at once for an
        // unticked box.
        if (QDTOption) QDTOption->DispBuffer->setChecked(false);
    };
    // Must follow BuildComponents: it works on the finished controls and may already run handlers
    // that read them.
    FormCreate();
}

// Places the controls at fixed positions and gives them starting values. The signals are connected
// at the end, so setting those values runs none of the handlers.
void TQDTOption::BuildComponents() {
    PageControl1 = ui::create<QTabWidget>(this, "PageControl1", {0, 0, kFormWidth, kFormHeight});
    // ColorDialog1 is built on its first use: a colour dialog takes longer to build
    // than the rest of the form.
    ColorDialog1 = nullptr;

    // Startup/Comm.
    TabSheet1 = ui::create<QWidget>(PageControl1, "TabSheet1");
    PageControl1->addTab(TabSheet1, "Startup/Comm.");
    Label4 = ui::create<QLabel>(TabSheet1, "Label4", {12, 8, 340, 16}, "Startup Option");
    Bevel1 = bevel(TabSheet1, "Bevel1", {8, 26, 352, 74});
    StartLang = ui::create<QCheckBox>(TabSheet1, "StartLang", {20, 32, 330, 20}, "Display the last selected Language");
    StartInv = ui::create<QCheckBox>(TabSheet1, "StartInv", {20, 54, 330, 20}, "Display the last selected Inverter");
    PrinterChk = ui::create<QCheckBox>(TabSheet1, "PrinterChk", {20, 76, 330, 20}, "Check the Printer connection");
    Label1 = ui::create<QLabel>(TabSheet1, "Label1", {12, 108, 340, 16}, "Communication Options");
    Bevel3 = bevel(TabSheet1, "Bevel3", {8, 126, 352, 262});
    TypCapChk = ui::create<QCheckBox>(TabSheet1, "TypCapChk", {20, 132, 330, 20}, "Check the Inverter Type-Form");
    EEPWriteEnable = ui::create<QCheckBox>(TabSheet1, "EEPWriteEnable", {20, 154, 330, 20}, "Export to EEPROM");
    WriteNotChgPara = ui::create<QCheckBox>(TabSheet1, "WriteNotChgPara", {20, 176, 330, 20},
                                            "Export 'Change' Parameters only");
    ParaErrDisp = ui::create<QCheckBox>(TabSheet1, "ParaErrDisp", {20, 198, 330, 20}, "Display Communication Error");
    ParaResult = ui::create<QCheckBox>(TabSheet1, "ParaResult", {20, 220, 330, 20}, "Display Communication Result");
    CompMsgDisp = ui::create<QCheckBox>(TabSheet1, "CompMsgDisp", {20, 242, 330, 20}, "Display Comparison Message");
    CompResult = ui::create<QCheckBox>(TabSheet1, "CompResult", {20, 264, 330, 20}, "Display Comparison Result");
    Bevel6 = bevel(TabSheet1, "Bevel6", {12, 298, 344, 84});
    SUMode = ui::create<QCheckBox>(TabSheet1, "SUMode", {20, 304, 330, 20}, "Use Maintenance Mode");
    Label14 = ui::create<QLabel>(TabSheet1, "Label14", {20, 326, 334, 28});
    Label15 = ui::create<QLabel>(TabSheet1, "Label15", {20, 356, 334, 16});
    // Red by the palette: a style sheet would give each label a style of its own.
    for (QLabel* l : {Label14, Label15}) {
        QPalette red = l->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(red);
    }
    Label14->setWordWrap(true);
    // These ticks, with those of FileRegist and ParaEnt below, match the rows of kFlags whose
    // default is true. They are what remains in force when FormCreate returns early and nothing is
    // loaded, so keep the two places in step.
    for (QCheckBox* c : {StartLang, StartInv, EEPWriteEnable, WriteNotChgPara, ParaResult, CompResult})
        c->setChecked(true);

    // File/Parameter.
    TabSheet2 = ui::create<QWidget>(PageControl1, "TabSheet2");
    PageControl1->addTab(TabSheet2, "File/Parameter");
    Label22 = ui::create<QLabel>(TabSheet2, "Label22", {12, 8, 340, 16}, "[File] Options");
    Bevel2 = bevel(TabSheet2, "Bevel2", {8, 26, 352, 74});
    SaveNotChgPara = ui::create<QCheckBox>(TabSheet2, "SaveNotChgPara", {20, 32, 330, 20},
                                           "Save 'Change' Parameters only");
    ParaSkipSave = ui::create<QCheckBox>(TabSheet2, "ParaSkipSave", {20, 54, 330, 20}, "Save Comm./Comp. Result");
    FileRegist = ui::create<QCheckBox>(TabSheet2, "FileRegist", {20, 76, 330, 20}, "Register QDM284W file-type");
    FileRegist->setChecked(true);
    Label2 = ui::create<QLabel>(TabSheet2, "Label2", {12, 108, 340, 16}, "[Parameter] Options");
    Bevel4 = bevel(TabSheet2, "Bevel4", {8, 126, 352, 64});
    ParaEnt = ui::create<QCheckBox>(TabSheet2, "ParaEnt", {20, 132, 330, 20}, "Move to Cell on Enter Key");
    ParaEnt->setChecked(true);
    Label3 = ui::create<QLabel>(TabSheet2, "Label3", {20, 162, 180, 16}, "Max. Times of Undo");
    Edit1 = ui::create<QLineEdit>(TabSheet2, "Edit1", {204, 158, 49, 21}, "10");
    UndoMaxSet = ui::create<ui::UpDown>(TabSheet2, "UndoMaxSet");
    // Edit1Exit reads its limits from here through minimum() and maximum(), so changing the range
    // needs no change in the check.
    UndoMaxSet->setRange(0, 100);
    UndoMaxSet->setThousands(false);
    UndoMaxSet->setWrap(false);
    UndoMaxSet->setAssociate(Edit1);
    UndoMaxSet->setPosition(10);

    // Adm's.
    TabSheet4 = ui::create<QWidget>(PageControl1, "TabSheet4");
    PageControl1->addTab(TabSheet4, "Adm's");
    MainteClear = ui::create<QCheckBox>(TabSheet4, "MainteClear", {12, 12, 340, 20},
                                        "Maintenance mode release at \"New\".");
    DispBuffer = ui::create<QCheckBox>(TabSheet4, "DispBuffer", {12, 34, 340, 20}, "Display the Buffer Table.");
    Label8 = ui::create<QLabel>(TabSheet4, "Label8", {12, 66, 340, 16}, "Parameter Table");
    Label24 = ui::create<QLabel>(TabSheet4, "Label24", {20, 92, 220, 16}, "Setting Value Color.");
    PCellC = ui::create<QFrame>(TabSheet4, "PCellC", {248, 88, 49, 22});
    PCell = ui::create<QLabel>(TabSheet4, "PCell", {248, 88, 49, 22});
    Label25 = ui::create<QLabel>(TabSheet4, "Label25", {20, 122, 220, 16}, "Except Setting Value Color.");
    PBackC = ui::create<QFrame>(TabSheet4, "PBackC", {248, 118, 49, 22});
    PBack = ui::create<QLabel>(TabSheet4, "PBack", {248, 118, 49, 22});
    ShowTBFM = ui::create<QCheckBox>(TabSheet4, "ShowTBFM", {12, 152, 340, 20},
                                     "Show Message on changing of TB function and exit.");
    for (QFrame* shape : {PCellC, PBackC}) {
        shape->setFrameShape(QFrame::Box);
        shape->setAutoFillBackground(true);
    }
    SetShapeColor(PCellC, ValueToColor(kDefaultCellColor));
    SetShapeColor(PBackC, ValueToColor(kDefaultBackColor));
    // Each label covers its colour frame exactly and lies on top of it, so a double click lands on
    // the label, not on the frame. The translucent background lets the frame's colour show
    // through, and eventFilter turns the click into the choice of a colour.
    for (QLabel* picture : {PCell, PBack}) {
        picture->setAttribute(Qt::WA_TranslucentBackground);
        picture->raise();
        picture->installEventFilter(this);
    }

    // These boxes use toggled, which also fires when code changes the tick, so ParaSkipSave
    // follows either way. SUMode and FileRegist use clicked, which setChecked does not emit: code
    // that sets them must call their handlers itself, as LoadOptions does.
    connect(ParaResult, &QCheckBox::toggled, this, [this] { ParaResultClick(); });
    connect(CompResult, &QCheckBox::toggled, this, [this] { ParaResultClick(); });
    connect(ParaSkipSave, &QCheckBox::toggled, this, [this] { ParaResultClick(); });
    connect(SUMode, &QCheckBox::clicked, this, [this] { SUModeClick(); });
    connect(FileRegist, &QCheckBox::clicked, this, [this] { FileRegistClick(); });
    connect(DispBuffer, &QCheckBox::toggled, this, [this] { DispBufferClick(); });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    Edit1->installEventFilter(this);
}

void TQDTOption::FormCreate() {
    // An aborted start leaves the form with its built-in texts and starting values, and touches
    // neither the settings file, the serial line nor the file-type registration.
    if (StartAborted) return;
    // The maintenance option is set in the settings file only.
    for (QWidget* w : std::initializer_list<QWidget*>{SUMode, Bevel6, Label14, Label15}) w->hide();
    Bevel3->resize(Bevel3->width(), kBevel3Short);
    SetAdminTabVisible(false);
    // Centres the form in a width of 640: (640 - 376) / 2 gives x = 132. The constructor has fixed
    // the size before this, so width() is already final.
    move((640 - width()) / 2, 0);
    ApplyLanguage();
    LoadOptions();
    PageControl1->setCurrentWidget(TabSheet1);
}

// Replaces the texts given in BuildComponents by those of the language file. The keys are numbered
// on their own and do not follow the control names: "Label1" goes to Label4 and "Label3" to
// Label22. The controls of TabSheet4 are not covered and keep their English texts.
void TQDTOption::ApplyLanguage() {
    const ui::LanguageSection lang(LangFile, kOptions);
    setWindowTitle(lang.text("Form", "Environment Options"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), lang.text("Tab1", "Startup/Comm."));
    Label4->setText(lang.text("Label1", "Startup Option"));
    StartLang->setText(lang.text("Check11", "Display last selected Language"));
    StartInv->setText(lang.text("Check12", "Display last selected Inverter"));
    PrinterChk->setText(lang.text("Check13", "Check Printer Connection"));
    TypCapChk->setText(lang.text("Check14", "Check Inverter Type-Form"));
    Label1->setText(lang.text("Label2", "Communication Options"));
    EEPWriteEnable->setText(lang.text("Check21", "Export to EEPROM"));
    WriteNotChgPara->setText(lang.text("Check22", "Export 'Change' Parameters only"));
    ParaErrDisp->setText(lang.text("Check23", "Display Communication Error"));
    ParaResult->setText(lang.text("Check24", "Display Communication Result"));
    CompMsgDisp->setText(lang.text("Check25", "Display Comparison Message"));
    CompResult->setText(lang.text("Check26", "Display Comparison Result"));
    SUMode->setText(lang.text("Check27", "Use Maintenance Mode"));
    Label14->setText(lang.text("Label21", "* Using the Maintenance Mode related to the inverter control."));
    Label15->setText(lang.text("Label22", "  Please do not check except for the case of being required."));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet2), lang.text("Tab2", "File/Parameter"));
    Label22->setText(lang.text("Label3", "File Options"));
    SaveNotChgPara->setText(lang.text("Check31", "Save 'Change' Parameters only"));
    ParaSkipSave->setText(lang.text("Check32", "Save Comm./Comp. Result"));
    FileRegist->setText(lang.text("Check33", "Regist QDT284W file-type"));
    Label2->setText(lang.text("Label4", "Parameter Table Options"));
    ParaEnt->setText(lang.text("Check41", "Move to Cell on Enter Key"));
    Label3->setText(lang.text("Label41", "Times of Undo Max."));
}

void TQDTOption::LoadOptions() {
    const platform::IniFile settings(ProductIni);
    for (const FlagKey& f : kFlags) {
        QCheckBox* box = this->*f.box;
        // Holds back toggled while the boxes are filled one by one; otherwise ParaResultClick
        // would run on a mix of loaded and not yet loaded values. It is called once after the loop
        // instead.
        const QSignalBlocker block(box);
        box->setChecked(settings.readBool(kOptions, f.key, f.def));
    }
    UndoMaxSet->setPosition(settings.readInteger(kOptions, "UndoMax", kDefaultUndoMax));
    SetShapeColor(PCellC, ValueToColor(settings.readInteger(kOptions, "MCC", kDefaultCellColor)));
    SetShapeColor(PBackC, ValueToColor(settings.readInteger(kOptions, "MBC", kDefaultBackColor)));

    ParaResultClick();
    // Setting the ticks did not run these two handlers, so they are called here to put the loaded
    // state into effect. With RSset present, SUModeClick reopens the port and tests the link, so
    // loading can take a while and can report a port that does not open.
    SUModeClick();
    FileRegistClick();
    const bool mainte = Parameters && Parameters->MainteFlug->isChecked();
    // Comes after SUModeClick and so decides CommRange at load, whatever that call has set.
    // Without Parameters, or with its MainteFlug unticked, both ranges end at LastUserIndex.
    CommRange = DisplayRange = mainte ? LastIndex : LastUserIndex;
}

void TQDTOption::ParaResultClick() {
    // The box is greyed only while both results are displayed, as with the defaults; unticking
    // either one enables it. Greying leaves its tick alone, and FormClose still writes that tick.
    ParaSkipSave->setEnabled(!(ParaResult->isChecked() && CompResult->isChecked()));
}

void TQDTOption::SUModeClick() {
    // Without a link form or an answering inverter nothing is sent and CommRange stays as it was.
    // The link test comes first because it also reopens the port that the transfer below uses.
    if (!RSset || !RSset->OpenAndCheckLink()) return;
    // Ticked sends the access code from the settings file, which opens the hidden parameters;
    // unticked sends "0", which closes them again.
    const QString value = SUMode->isChecked() ? QString::number(qlink::LoadAccessCode(ProductIni)) : QStringLiteral("0");
    // The write's result is not tested: the range follows the option either way.
    RSset->TransferParameter(FindParaIndex("FB91"), value, qlink::CommError, "P");
    CommRange = SUMode->isChecked() ? LastIndex : LastUserIndex;
}

// Registering and unregistering both use this one description. Changing an identifier here means
// that a later unregistering no longer names what an earlier run registered.
platform::FileTypeSpec TQDTOption::ParaFileType() {
    platform::FileTypeSpec spec;
    spec.extension = ParaFileExtLower;
    spec.typeId = QStringLiteral("HQDT284-0");
    spec.mimeType = QStringLiteral("application/x-hqdt284-0");
    spec.description = QStringLiteral("Tarvolen Parameter data");
    spec.appName = EditionName;
    // The path of the running program. As loading the options repeats the registration while
    // FileRegist is ticked, a program that has been moved passes its new path at its next start.
    spec.programPath = QCoreApplication::applicationFilePath();
    return spec;
}

void TQDTOption::FileRegistClick() {
    platform::FileTypeRegistry registry = platform::FileTypeRegistry::forCurrentUser();
    const platform::FileTypeSpec spec = ParaFileType();
    // Neither way shows a message; a failure leaves the state the option asks for
    // to the next start.
    if (FileRegist->isChecked())
        registry.registerType(spec);
    else
        registry.unregisterType(spec);
}

// Checks the typed undo limit and either takes it over or reports it and returns to the field.
// UndoEditError carries the verdict to FormCloseQuery. With the range 0 to 100, "12.7" is stored
// as 12, while "150" is reported, replaced by "100" and still counts as rejected until the next
// check.
void TQDTOption::Edit1Exit() {
    if (inEdit1Exit_) return;  // the box takes the focus: no second check meanwhile
    inEdit1Exit_ = true;
    const std::optional<double> v = table::value_format::ParseTyped(Edit1->text().trimmed());
    const auto reject = [this](const QString& text, const QString& replacement) {
        ui::messageBox(text, MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
        // A null replacement leaves the text as typed, for entries that are no number and so have
        // no nearest limit to offer.
        if (!replacement.isNull()) Edit1->setText(replacement);
        Edit1->setFocus();
        UndoEditError = 1;
    };
    // Has to come before the range tests: a NaN compares false with both limits and would
    // otherwise reach the conversion to int.
    if (!v || !std::isfinite(*v))
        reject(MsgDataError, QString());
    else if (*v < UndoMaxSet->minimum())
        reject(Msg(4), QString::number(UndoMaxSet->minimum()));
    else if (*v > UndoMaxSet->maximum())
        reject(Msg(4), QString::number(UndoMaxSet->maximum()));
    else {
        UndoEditError = 0;
        // The value lies within the range here, so the conversion to int cannot overflow. The
        // fraction is cut off, not rounded.
        UndoMaxSet->setPosition(int(std::trunc(*v)));
    }
    inEdit1Exit_ = false;
}

void TQDTOption::Edit1KeyPress(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Edit1Exit();
}

bool TQDTOption::FormCloseQuery() {
    // Closing by Esc or the title bar need not take the focus from Edit1, so the entry is checked
    // again here. This also clears an earlier rejection once the text is valid: after "150" has
    // become "100", the next attempt to close succeeds.
    Edit1Exit();
    return UndoEditError == 0;
}

void TQDTOption::FormClose() {
    platform::IniFile settings(ProductIni);
    bool ok = true;
    // The write stands to the left of && ok, so it is carried out even after an earlier one has
    // failed. With the operands swapped, the first failure would skip the remaining options.
    for (const FlagKey& f : kFlags) ok = settings.writeBool(kOptions, f.key, (this->*f.box)->isChecked()) && ok;
    ok = settings.writeInteger(kOptions, "UndoMax", UndoMaxSet->position()) && ok;
    ok = settings.writeInteger(kOptions, "MCC", ColorToValue(ShapeColor(PCellC))) && ok;
    ok = settings.writeInteger(kOptions, "MBC", ColorToValue(ShapeColor(PBackC))) && ok;
    if (!ok) {
        // The options stay in force for this run; the person learns that the next
        // start will not have them.
        const ui::LanguageSection lang(LangFile, kOptions);
        ui::messageBox(lang.text("WriteError", "The options could not be saved in the settings file:") + "\n" +
                           ProductIni,
                       MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    }
}

void TQDTOption::FormShow() {
    const platform::IniFile settings(ProductIni);
    const bool master = settings.readBool(kOptions, "Master", false);
    // Either the "Master" key or the master level of this run is enough. With "Master" set, a tab
    // hidden by SetAdminTabVisible(false) therefore comes back the next time the form is shown.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), master || adminShownByMaster_);
    // A rejection left from an earlier showing must not count against this one.
    UndoEditError = 0;
}

void TQDTOption::FormActivate() { emit activated(); }

void TQDTOption::DispBufferClick() {
    // Unticking does not hide the table; this handler only brings it up. Before Parameters exists,
    // a tick has no effect here.
    if (!DispBuffer->isChecked() || !Parameters) return;
    Parameters->show();
    Parameters->raise();
}

void TQDTOption::PCellDblClick() { PickColor(PCellC); }

void TQDTOption::PBackDblClick() { PickColor(PBackC); }

// Lets the person choose the colour of one sample frame. The result goes into the frame's palette
// and reaches the settings file when the form closes; cancelling leaves the sample as it was.
void TQDTOption::PickColor(QFrame* shape) {
    if (!ColorDialog1) {
        ColorDialog1 = ui::create<QColorDialog>(this, "ColorDialog1");
        ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    }
    ColorDialog1->setCurrentColor(ShapeColor(shape));
    if (ui::showModal(ColorDialog1) != QDialog::Accepted) return;
    // selectedColor() is the colour confirmed with OK; if it is not valid, the colour last current
    // in the dialog is taken.
    const QColor chosen = ColorDialog1->selectedColor().isValid() ? ColorDialog1->selectedColor()
                                                                   : ColorDialog1->currentColor();
    SetShapeColor(shape, chosen);
}

void TQDTOption::SetAdminTabVisible(bool visible) {
    // Remembered apart from the tab itself, because FormShow works out the visibility anew at each
    // showing and would otherwise lose it.
    adminShownByMaster_ = visible;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), visible);
}

bool TQDTOption::AdminTabVisible() const { return PageControl1->isTabVisible(PageControl1->indexOf(TabSheet4)); }

QColor TQDTOption::ShapeColor(const QFrame* shape) { return shape->palette().color(QPalette::Window); }

void TQDTOption::SetShapeColor(QFrame* shape, const QColor& c) {
    QPalette p = shape->palette();
    p.setColor(QPalette::Window, c);
    shape->setPalette(p);
}

// Red goes into the lowest byte and blue into the third, the reverse of Qt's own RGB order, so
// QColor::rgb() cannot replace this. Alpha is dropped.
int TQDTOption::ColorToValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Inverse of ColorToValue; bits above the lower 24 are ignored. The default 14745599 is 0xE0FFFF,
// which gives red 255, green 255 and blue 224.
QColor TQDTOption::ValueToColor(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void TQDTOption::reject() {
    // Returning without calling the base class keeps the dialog visible, and QDialog then ignores
    // the close event that led here. The options are written before the form is hidden.
    if (!FormCloseQuery()) return;
    FormClose();
    QDialog::reject();
}

void TQDTOption::showEvent(QShowEvent* e) {
    // Runs ahead of the base class so that the tab's visibility is settled before the form
    // appears.
    FormShow();
    QDialog::showEvent(e);
}

bool TQDTOption::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

bool TQDTOption::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        // The double click is not consumed: it goes on to the base class and the label after the
        // colour has been chosen.
        if (watched == PCell) PCellDblClick();
        if (watched == PBack) PBackDblClick();
    }
    if (watched == Edit1 && e->type() == QEvent::KeyPress) {
        // Enter is handled by editingFinished, which fires for it as well; keep it
        // from reaching a default button.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true keeps the key from the line edit itself, so for Enter the check runs
            // through this call.
            Edit1KeyPress(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace connection
