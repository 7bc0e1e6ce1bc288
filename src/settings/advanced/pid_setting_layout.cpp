// The PID dialog's layout: its components, where they sit, their captions and
// how the diagram and the controls beside it follow the dialog's size.
#include "settings/advanced/pid_setting.h"

#include <QToolButton>

#include <QStyle>

#include "ui/components.h"
#include "ui/page_control.h"

namespace pd = settings::pid_diagram;

namespace settings {

namespace {

// Caption sections, one per tab. The first also supplies the window title and the Set button,
// which belong to no tab.
const char* const S1 = "Adv6-1";
const char* const S2 = "Adv6-2";
const char* const S3 = "Adv6-3";

// An edit that only code and spinners use. It needs the explicit hide() because Qt shows a
// parent's children along with it, and a zero rectangle alone does not make a widget hidden.
QLineEdit* hiddenEdit(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* e = ui::create<QLineEdit>(parent, name, {0, 0, 0, 0}, text);
    e->hide();
    return e;
}

// The same for a list. Without items it starts empty, so its current index is -1 until something
// is added.
QComboBox* hiddenList(QWidget* parent, const char* name, const QStringList& items = {}) {
    auto* c = ui::create<QComboBox>(parent, name, {0, 0, 0, 0});
    c->addItems(items);
    c->hide();
    return c;
}

}  // namespace

// Builds everything at the design size of 639 by 396. The order matters: edits come before the
// spinners that take their position from them, and the right-edge marking comes last, when every x
// on the first tab is final. The same design figures are repeated in resizeEvent, so a change to
// the size of the dialog, the tabs or the diagram, or to the place of Set, has to be made in both.
void TAdvPIDSet::BuildComponents() {
    using ui::create;
    setWindowTitle("PID control setting");
    // On a dialog not yet visible, Qt holds the resize event back until it is shown. resizeEvent
    // uses PageControl1, PaintBox1 and BtnSet without checking them, so they must exist before an
    // event can arrive.
    resize(639, 396);
    // Keeps the growth worked out in resizeEvent from going below zero, so controls do not slide
    // left over the diagram.
    setMinimumSize(639, 396);

    PageControl1 = create<QTabWidget>(this, "PageControl1", {0, 0, 639, 357});
    ui::compactTabs(PageControl1);
    // The pages start without a parent; addTab makes the tab widget their owner.
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = create<QWidget>(nullptr, "TabSheet3");
    PageControl1->addTab(TabSheet1, "System setting");
    PageControl1->addTab(TabSheet2, "Inverter setting");
    PageControl1->addTab(TabSheet3, "Avoiding trouble");

    // ---- System setting: the diagram on the left.
    QWidget* t1 = TabSheet1;
    // The right edge, 8 + 240 = 248, is also the dividing line for the controls that follow the
    // dialog's right edge.
    PaintBox1 = create<ui::ChartCanvas>(t1, "PaintBox1", {8, 8, 240, 318});
    // Each paint works the geometry out afresh from the canvas size, since both the drawing and
    // the captions read Diagram.
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) {
        CalcDiagramLayout();
        pd::Draw(p, Diagram);
        PlaceLabels();
    });
    // These captions are children of the tab, not of the canvas, so PlaceLabels has to add the
    // canvas position. Starting at x = 0 also keeps them out of the group that follows the right
    // edge.
    const auto diagramLabel = [t1](const char* name, const QString& text) {
        auto* l = create<QLabel>(t1, name, {0, 0, 60, 15}, text);
        // Lets mouse events through to what lies under the caption.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    Label18 = diagramLabel("Label18", "Inverter");
    Label19 = diagramLabel("Label19", "Motor");
    Label21 = diagramLabel("Label21", "Load");
    Label24 = diagramLabel("Label24", "Sensor");
    Label27 = diagramLabel("Label27", "Process");
    Label28 = diagramLabel("Label28", "Feedback");

    Image1 = create<QToolButton>(t1, "Image1", {600, 6, 22, 22});
    Image1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    Image1->setIconSize({20, 20});
    Image1->setAutoRaise(true);
    // A click leaves the focus in the field being edited, and Tab skips the button.
    Image1->setFocusPolicy(Qt::NoFocus);
    Image1->setCursor(Qt::PointingHandCursor);
    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
    f360cb = create<QCheckBox>(t1, "f360cb", {258, 8, 336, 20}, "Use PID control");

    Label13 = create<QLabel>(t1, "Label13", {258, 34, 200, 15}, "Operation freq. (Hz)");
    // A pattern used throughout: a visible edit, a spinner and a hidden edit. The spinner gets no
    // rectangle here because it is placed later from the visible edit's geometry.
    llDisp = create<QLineEdit>(t1, "llDisp", {258, 52, 56, 21});
    llud = create<ui::UpDown>(t1, "llud");
    llDmy = hiddenEdit(t1, "llDmy");
    Label14 = create<QLabel>(t1, "Label14", {334, 55, 16, 15}, " - ");
    ulDisp = create<QLineEdit>(t1, "ulDisp", {352, 52, 56, 21});
    ulud = create<ui::UpDown>(t1, "ulud");
    ulDmy = hiddenEdit(t1, "ulDmy");

    Label4 = create<QLabel>(t1, "Label4", {258, 80, 180, 15}, "Process amount");
    ComboBox1 = create<QComboBox>(t1, "ComboBox1", {258, 98, 180, 21});
    Label1 = create<QLabel>(t1, "Label1", {446, 80, 180, 15}, "Input terminal");
    PRTBcob = create<QComboBox>(t1, "PRTBcob", {446, 98, 180, 21});
    Label2 = create<QLabel>(t1, "Label2", {258, 128, 52, 15}, "(0V)");
    PR1Disp = create<QLineEdit>(t1, "PR1Disp", {312, 125, 60, 21}, table::value_format::EditText(0.0, 1));
    PR1ud = create<ui::UpDown>(t1, "PR1ud");
    PR1Dmy = hiddenEdit(t1, "PR1Dmy");
    Label8 = create<QLabel>(t1, "Label8", {392, 128, 16, 15}, " - ");
    PR2Disp = create<QLineEdit>(t1, "PR2Disp", {410, 125, 60, 21}, table::value_format::EditText(0.0, 1));
    PR2ud = create<ui::UpDown>(t1, "PR2ud");
    PR2Dmy = hiddenEdit(t1, "PR2Dmy");
    Label31 = create<QLabel>(t1, "Label31", {490, 128, 56, 15}, "(10V)");
    Label23 = create<QLabel>(t1, "Label23", {258, 155, 100, 15}, "Unit");
    ComboBox7 = create<QComboBox>(t1, "ComboBox7", {360, 152, 110, 21});
    // Lets a unit be typed that the list does not offer.
    ComboBox7->setEditable(true);

    Label12 = create<QLabel>(t1, "Label12", {258, 182, 368, 15}, "Feedback signal input terminal");
    FBTBcob = create<QComboBox>(t1, "FBTBcob", {258, 200, 180, 21});
    Label25 = create<QLabel>(t1, "Label25", {258, 228, 368, 15}, "Sensor specifications");
    FB1Disp = create<QLineEdit>(t1, "FB1Disp", {258, 246, 60, 21}, table::value_format::EditText(0.0, 1));
    FB1ud = create<ui::UpDown>(t1, "FB1ud");
    FB1Dmy = hiddenEdit(t1, "FB1Dmy");
    Label29 = create<QLabel>(t1, "Label29", {336, 249, 40, 15}, "Pa");
    Label15 = create<QLabel>(t1, "Label15", {378, 249, 16, 15}, " - ");
    FB2Disp = create<QLineEdit>(t1, "FB2Disp", {399, 246, 60, 21}, table::value_format::EditText(0.0, 1));
    FB2ud = create<ui::UpDown>(t1, "FB2ud");
    FB2Dmy = hiddenEdit(t1, "FB2Dmy");
    Label26 = create<QLabel>(t1, "Label26", {483, 249, 40, 15}, "Pa");
    FBS1Disp = create<QLineEdit>(t1, "FBS1Disp", {258, 273, 60, 21}, table::value_format::EditText(0.00, 2));
    FBS1ud = create<ui::UpDown>(t1, "FBS1ud");
    FBS1Dmy = hiddenEdit(t1, "FBS1Dmy");
    Label30 = create<QLabel>(t1, "Label30", {336, 276, 40, 15}, "mA");
    Label16 = create<QLabel>(t1, "Label16", {378, 276, 16, 15}, " - ");
    FBS2Disp = create<QLineEdit>(t1, "FBS2Disp", {399, 273, 60, 21}, table::value_format::EditText(0.00, 2));
    FBS2ud = create<ui::UpDown>(t1, "FBS2ud");
    FBS2Dmy = hiddenEdit(t1, "FBS2Dmy");
    Label17 = create<QLabel>(t1, "Label17", {477, 276, 40, 15}, "mA");
    CheckBox4 = create<QCheckBox>(t1, "CheckBox4", {258, 302, 368, 20},
                                  "Motor speed is raised when feedback increases");

    // These three lists run parallel: index 1 gives (4mA), (20mA) and mA, the others (0V), (10V)
    // and V. A change of order in one has to be made in all three.
    ComboBox2 = hiddenList(t1, "ComboBox2", {"(0V)", "(4mA)", "(0V)", "(0V)"});
    ComboBox4 = hiddenList(t1, "ComboBox4", {"(10V)", "(20mA)", "(10V)", "(10V)"});
    ComboBox3 = hiddenList(t1, "ComboBox3", {"V", "mA", "V", "V"});
    ComboBox5 = hiddenList(t1, "ComboBox5");
    ComboBox6 = hiddenList(t1, "ComboBox6");
    llCmnEdit = hiddenEdit(t1, "llCmnEdit");
    ulCmnEdit = hiddenEdit(t1, "ulCmnEdit");
    f362CmnEdit = hiddenEdit(t1, "f362CmnEdit");
    f363CmnEdit = hiddenEdit(t1, "f363CmnEdit");
    f366CmnEdit = hiddenEdit(t1, "f366CmnEdit");
    // Created with 0, where the other hidden edits are created empty, so a conversion to a number
    // succeeds from the start.
    FBS1Keep = hiddenEdit(t1, "FBS1Keep", "0");
    FBS2Keep = hiddenEdit(t1, "FBS2Keep", "0");

    // ---- Inverter setting.
    QWidget* t2 = TabSheet2;
    CheckBox2 = create<QCheckBox>(t2, "CheckBox2", {8, 8, 300, 20}, "Set frequency setting");
    GroupBox3 = create<QGroupBox>(t2, "GroupBox3", {8, 32, 300, 150}, "Frequency setting");
    Label11 = create<QLabel>(GroupBox3, "Label11", {10, 24, 190, 15}, "Maximum frequency (Hz)");
    fhDisp = create<QLineEdit>(GroupBox3, "fhDisp", {204, 21, 60, 21});
    // The spinner must have the same parent as its edit: its place is copied from the edit's
    // coordinates, which are relative to the group box.
    fhud = create<ui::UpDown>(GroupBox3, "fhud");
    fhDmy = hiddenEdit(GroupBox3, "fhDmy");
    Label34 = create<QLabel>(GroupBox3, "Label34", {10, 46, 280, 30}, "* Maximum frequency = Upper limit + 10%");
    Label34->setWordWrap(true);
    Label34->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label9 = create<QLabel>(GroupBox3, "Label9", {10, 88, 190, 15}, "Upper limit frequency (Hz)");
    ulDisp2 = create<QLineEdit>(GroupBox3, "ulDisp2", {204, 85, 60, 21});
    ulud2 = create<ui::UpDown>(GroupBox3, "ulud2");
    ulDmy2 = hiddenEdit(GroupBox3, "ulDmy2");
    Label10 = create<QLabel>(GroupBox3, "Label10", {10, 118, 190, 15}, "Lower limit frequency (Hz)");
    llDisp2 = create<QLineEdit>(GroupBox3, "llDisp2", {204, 115, 60, 21});
    llud2 = create<ui::UpDown>(GroupBox3, "llud2");
    llDmy2 = hiddenEdit(GroupBox3, "llDmy2");

    CheckBox3 = create<QCheckBox>(t2, "CheckBox3", {318, 8, 306, 20}, "Set response adjustment parameters");
    GroupBox1 = create<QGroupBox>(t2, "GroupBox1", {318, 32, 306, 180}, "Response adjustment parameters");
    // Creates one caption, edit, spinner and hidden edit, and stores them in the dialog's own
    // fields through the pointer references. The caption sits 3 pixels lower to line up with the
    // edit's text: top 22 puts the edit at y = 22 and the label at 25.
    const auto row = [](QGroupBox* g, const char* label, const char* edit, const char* ud, const char* dmy, int top,
                        const QString& caption, QLabel*& l, QLineEdit*& e, ui::UpDown*& u, QLineEdit*& h) {
        l = create<QLabel>(g, label, {10, top + 3, 190, 15}, caption);
        e = create<QLineEdit>(g, edit, {206, top, 60, 21});
        u = create<ui::UpDown>(g, ud);
        h = hiddenEdit(g, dmy);
    };
    row(GroupBox1, "Label3", "accDisp", "accud", "accDmy", 22, "Acceleration time (s)", Label3, accDisp, accud, accDmy);
    row(GroupBox1, "Label5", "decDisp", "decud", "decDmy", 52, "Deceleration time (s)", Label5, decDisp, decud, decDmy);
    row(GroupBox1, "Label6", "f362Disp", "f362ud", "f362Dmy", 82, "Proportional (P) gain", Label6, f362Disp, f362ud,
        f362Dmy);
    row(GroupBox1, "Label22", "f363Disp", "f363ud", "f363Dmy", 112, "Integral (I) gain", Label22, f363Disp, f363ud,
        f363Dmy);
    row(GroupBox1, "Label7", "f366Disp", "f366ud", "f366Dmy", 142, "Differential (D) gain", Label7, f366Disp, f366ud,
        f366Dmy);
    // These two get their starting text directly, since their spinners are not tied to a hidden
    // edit below.
    accDisp->setText(table::value_format::EditText(10.0, 1));
    decDisp->setText(table::value_format::EditText(10.0, 1));

    // ---- Avoiding trouble.
    QWidget* t3 = TabSheet3;
    CheckBox1 = create<QCheckBox>(t3, "CheckBox1", {8, 8, 400, 20}, "Change following parameters");
    GroupBox5 = create<QGroupBox>(t3, "GroupBox5", {8, 32, 420, 56}, "Processes and feedback are not in agreement");
    row(GroupBox5, "Label35", "f363DispT1", "f363udT1", "f363DmyT1", 22, "Adjust integral (I) gain", Label35,
        f363DispT1, f363udT1, f363DmyT1);
    GroupBox9 = create<QGroupBox>(t3, "GroupBox9", {8, 96, 420, 86}, "Hunching is carried out");
    row(GroupBox9, "Label36", "f362DispT", "f362udT", "f362DmyT", 22, "Adjust proportional (P) gain", Label36,
        f362DispT, f362udT, f362DmyT);
    row(GroupBox9, "Label37", "f363DispT2", "f363udT2", "f363DmyT2", 52, "Adjust integral (I) gain", Label37,
        f363DispT2, f363udT2, f363DmyT2);
    GroupBox10 = create<QGroupBox>(t3, "GroupBox10", {8, 190, 420, 56}, "Output frequency is unsteady");
    row(GroupBox10, "Label38", "f366DispT", "f366udT", "f366DmyT", 22, "Adjust differential (D) gain", Label38,
        f366DispT, f366udT, f366DmyT);
    // The symptom rows have longer captions.
    for (auto [l, e] : {std::pair{Label35, f363DispT1}, std::pair{Label36, f362DispT}, std::pair{Label37, f363DispT2},
                        std::pair{Label38, f366DispT}}) {
        // The caption now ends at 10 + 260 = 270, so the edit moves from 206 to 276. This has to
        // happen before the spinners are placed, or they would stay at the old position.
        l->resize(260, l->height());
        e->move(276, e->y());
    }

    // A child of the dialog rather than of a tab, so it stays visible whichever tab is open.
    BtnSet = create<QPushButton>(this, "BtnSet", {556, 364, 75, 25}, "Set");

    // ---- Spinners: each steps its hidden edit.
    const auto spin = [](ui::UpDown* u, QLineEdit* visible, QLineEdit* hidden, int min, int max, int pos) {
        u->setAssociate(hidden);
        // Puts the spinner flush against the edit's right side: llDisp at x = 258, 56 wide, gives
        // x = 314 with the same top and height.
        u->setGeometry(visible->x() + visible->width(), visible->y(), ui::UpDown::DefaultWidth, visible->height());
        u->setRange(min, max);
        u->setPosition(pos);
    };
    spin(llud, llDisp, llDmy, 0, 4000, 0);
    spin(ulud, ulDisp, ulDmy, 0, 4000, 0);
    spin(llud2, llDisp2, llDmy2, 0, 4000, 0);
    spin(ulud2, ulDisp2, ulDmy2, 0, 4000, 0);
    // Unlike the two limits, the maximum frequency has a lower bound above zero and starts inside
    // its range.
    spin(fhud, fhDisp, fhDmy, 300, 4000, 800);
    for (auto [u, e, h] : {std::tuple{PR1ud, PR1Disp, PR1Dmy}, std::tuple{PR2ud, PR2Disp, PR2Dmy},
                           std::tuple{FB1ud, FB1Disp, FB1Dmy}, std::tuple{FB2ud, FB2Disp, FB2Dmy}})
        spin(u, e, h, 0, 20000, ValueZero);
    for (auto [u, e, h] : {std::tuple{FBS1ud, FBS1Disp, FBS1Dmy}, std::tuple{FBS2ud, FBS2Disp, FBS2Dmy}}) {
        spin(u, e, h, 0, 2000, 0);
        // Steps of 100 cross the range from 0 to 2000 in twenty clicks.
        u->setIncrement(100);
    }
    // The gains appear both on the inverter tab and among the trouble remedies. Each copy gets the
    // same range and start, so a value that fits one also fits the other; keep them together when
    // changing a bound.
    for (auto [u, e, h] : {std::tuple{f362ud, f362Disp, f362Dmy}, std::tuple{f362udT, f362DispT, f362DmyT},
                           std::tuple{f363ud, f363Disp, f363Dmy}, std::tuple{f363udT1, f363DispT1, f363DmyT1},
                           std::tuple{f363udT2, f363DispT2, f363DmyT2}})
        spin(u, e, h, 1, 10000, 10);
    // The differential gain may be 0, while the other two gains start at 1.
    for (auto [u, e, h] : {std::tuple{f366ud, f366Disp, f366Dmy}, std::tuple{f366udT, f366DispT, f366DmyT}})
        spin(u, e, h, 0, 255, 0);
    // Only placed here: no associated edit, range or position is set for these two.
    for (auto [u, e] : {std::pair{accud, accDisp}, std::pair{decud, decDisp}})
        u->setGeometry(e->x() + e->width(), e->y(), ui::UpDown::DefaultWidth, e->height());

    // The controls beside the diagram keep to the right edge.
    for (QWidget* w : TabSheet1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->x() >= PaintBox1->x() + PaintBox1->width()) w->setProperty("designX", w->x());
}

void TAdvPIDSet::DeclareCaptions() {
    // Each row gives a component's name, its section and its key; an empty name stands for the
    // dialog itself. The names repeat those passed to create, so a renamed component needs its row
    // changed too. Label35 and Label37 share one key because both caption the integral gain.
    UseCaptions({{"", S1, "Form"},
                 {"TabSheet1", S1, "Tab"},
                 {"Label18", S1, "Label1"},
                 {"Label19", S1, "Label2"},
                 {"Label21", S1, "Label3"},
                 {"Label24", S1, "Label4"},
                 {"Label27", S1, "Label5"},
                 {"Label28", S1, "Label6"},
                 {"f360cb", S1, "Check1"},
                 {"Label13", S1, "Label7"},
                 {"Label4", S1, "Label8"},
                 {"Label1", S1, "Label9"},
                 {"Label23", S1, "Label10"},
                 {"Label12", S1, "Label11"},
                 {"Label25", S1, "Label12"},
                 {"CheckBox4", S1, "Check2"},
                 {"BtnSet", S1, "Button1"},
                 {"TabSheet2", S2, "Tab"},
                 {"CheckBox2", S2, "Check1"},
                 {"GroupBox3", S2, "Group1"},
                 {"Label11", S2, "Label11"},
                 {"Label34", S2, "Label12"},
                 {"Label9", S2, "Label13"},
                 {"Label10", S2, "Label14"},
                 {"CheckBox3", S2, "Check2"},
                 {"GroupBox1", S2, "Group2"},
                 {"Label3", S2, "Label21"},
                 {"Label5", S2, "Label22"},
                 {"Label6", S2, "Label23"},
                 {"Label22", S2, "Label24"},
                 {"Label7", S2, "Label25"},
                 {"TabSheet3", S3, "Tab"},
                 {"CheckBox1", S3, "Check1"},
                 {"GroupBox5", S3, "Group1"},
                 {"GroupBox9", S3, "Group2"},
                 {"GroupBox10", S3, "Group3"},
                 {"Label35", S3, "Label11"},
                 {"Label37", S3, "Label11"},
                 {"Label36", S3, "Label21"},
                 {"Label38", S3, "Label31"}});
}

// ---- The diagram's geometry

void TAdvPIDSet::CalcDiagramLayout() { Diagram = pd::Calc(PaintBox1->width(), PaintBox1->height()); }

// Relies on Diagram being current, so CalcDiagramLayout has to run first. The inverter caption is
// fitted before any size is collected, because the places depend on the sizes.
void TAdvPIDSet::PlaceLabels() {
    // A caption wider than the inverter's box (as in some languages) is set
    // smaller rather than crossing the box's lines.
    Label18->setFont(QFont());
    // Measures at full size, the font having just been reset. Without that reset, a caption shrunk
    // in a small dialog would stay small after the dialog grows.
    Label18->adjustSize();
    // The box's inner width less 4 pixels of clearance: a box 70.5 wide leaves 70 - 4 = 66.
    const int room = int(Diagram.xO - Diagram.xI) - 4;
    // Tries 0.9, 0.8, 0.7 and also about 0.6, because repeated subtraction in doubles leaves the
    // last value a hair above 0.6. A caption still too wide after that keeps the smallest size.
    for (double scale = 0.9; Label18->width() > room && scale > 0.6; scale -= 0.1) {
        // Starts from the dialog's font on each pass, so the scales do not multiply: the second
        // try is 80 % of the full size, not 80 % of 90 %.
        QFont smaller = font();
        // Qt reports a point size of -1 for a font set in pixels. Such a font is scaled in pixels
        // instead, rounded down but kept at 1 or more, since Qt rejects a pixel size of zero.
        if (smaller.pointSizeF() > 0) smaller.setPointSizeF(smaller.pointSizeF() * scale);
        else smaller.setPixelSize(qMax(1, int(smaller.pixelSize() * scale)));
        Label18->setFont(smaller);
        Label18->adjustSize();
    }
    // The order is a contract with LabelPlaces, which returns places by index. If LabelCount grew
    // without a label added here, the spare entries would be null and the loop below would
    // dereference them.
    const std::array<QLabel*, pd::LabelCount> labels{Label18, Label19, Label21, Label24, Label27, Label28};
    std::array<QSize, pd::LabelCount> sizes{};
    for (int k = 0; k < pd::LabelCount; ++k) sizes[k] = labels[k]->size();
    const auto places = pd::LabelPlaces(Diagram, sizes);
    for (int k = 0; k < pd::LabelCount; ++k) {
        // Places are relative to the canvas: (20, 30) becomes (28, 38) on the tab.
        labels[k]->move(PaintBox1->pos() + places[k]);
        // The canvas is a sibling, so the captions must be above it in the stacking order to be
        // seen.
        labels[k]->raise();
    }
}

void TAdvPIDSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The diagram grows with the dialog; the controls keep to the right edge.
    const int dw = width() - 639, dh = height() - 396;
    // Sizes are the design figures plus the growth, never the current size plus a change, so
    // repeated events do not add up. At 739 by 446 the growth is 100 and 50: the tabs become 739
    // by 407, the diagram 340 by 368, and Set moves to (656, 414).
    PageControl1->resize(639 + dw, 357 + dh);
    PaintBox1->resize(240 + dw, 318 + dh);
    BtnSet->move(556 + dw, 364 + dh);
    // Only direct children marked with designX at the end of BuildComponents move; they keep their
    // width and height. With a growth of 100, f360cb goes from 258 to 358. A control added to the
    // tab later without that mark would stay where it is and could end up over the diagram.
    for (QWidget* w : TabSheet1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (QVariant x = w->property("designX"); x.isValid()) w->move(x.toInt() + dw, w->y());
    // Must follow the canvas resize, whose new size it reads. Doing it here moves the captions at
    // once instead of at the next paint.
    CalcDiagramLayout();
    PlaceLabels();
}

}  // namespace settings
