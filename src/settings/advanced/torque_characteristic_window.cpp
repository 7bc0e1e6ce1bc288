/*
 * Edits the two points of an analog input's torque line and redraws the line as entries are
 * accepted. The constructor fills the edits from the host's percent copies; an accepted entry
 * passes through onChange into accepted_, CalcTorqueChart computes Chart from that array, and the
 * canvas's paint handler draws Chart. ChartReady holds all computing back until AfterShow has set
 * the ranges and shown the points. After a write the percent values go back into the host's copies
 * and the host repaints.
 */
#include "settings/advanced/torque_characteristic_window.h"

#include <QEvent>
#include <QResizeEvent>

#include "settings/advanced/torque_control_chart.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/value_format.h"
#include "ui/components.h"
#include "ui/message_box.h"

namespace settings {

TTbFuncSetT* TbFuncSetT = nullptr;

namespace {

// The size the component positions are laid out for; resizeEvent moves and stretches by the
// difference from it, so the two must change together.
constexpr int DesignW = 329, DesignH = 376;
// The parameters of each input kind: input 1, input 2, torque 1, torque 2.
const char* const Points[4][4] = {{"0201", "0203", "0205", "0206"},
                                  {"0201", "0203", "0205", "0206"},
                                  {"0210", "0212", "0214", "0215"},
                                  {"0216", "0218", "0220", "0221"}};

}  // namespace

TTbFuncSetT::TTbFuncSetT(QWidget* dialog, TorqueCharacteristicHost host)
    : TSettingDialog(dialog, "TbFuncSetT"), host_(std::move(host)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own beside the dialog, not a sheet over it.
    setWindowFlag(Qt::Window);
    setModal(false);
    // Set before the points are bound, because it picks the row of Points. It must lie within 0 to
    // 3.
    InputKind = host_.inputKind;
    BuildComponents();

    // Inputs in V (mA for II) stored in % of full scale; RX spans -10..10 V.
    const bool rx = InputKind == 3;
    // Percent per mA or per V: full scale is 20 mA or 10 V, so 12 mA and 6 V both stand for 60 %.
    const double perUnit = InputKind == 1 ? 5 : 10;
    const std::array<QLineEdit*, 4> copies = host_.copies;
    const std::array<QLineEdit*, 4> edits{P1SetDisp, P2SetDisp, P1TrqDisp, P2TrqDisp};
    const std::array<QLineEdit*, 4> hidden{P1SetDmy, P2SetDmy, P1TrqDmy, P2TrqDmy};
    const std::array<ui::UpDown*, 4> uds{P1Setud, P2Setud, P1Trqud, P2Trqud};
    for (int k = 0; k < 4; ++k) {
        const bool input = k < 2;
        EditBound& b = Bind<EditBound>(Points[InputKind][k], edits[k], uds[k], hidden[k]).decimals(1);
        if (input) b.entryFactor(perUnit).positionFactor(perUnit);
        // RX values can be negative. The offsets bring -100 % input and -250 % torque to position
        // 0, which matches the maxima of 200 and 600 set in AfterShow.
        if (rx) b.positionOffset(input ? 100 : 250);
        QLineEdit* copy = copies[k];
        const double factor = input ? perUnit : 1;
        // The copy is read again at each show, so it has to exist as long as the window can show
        // its points. A copy of 60 for input II gives raw 60 times the scale and a display of 60 /
        // 5 = 12 mA. A missing copy or a text that does not parse counts as 0.
        b.notRead().rawFromShow().showWith([copy, factor](Bound& bound) {
            const double percent = copy ? table::value_format::ParseTyped(copy->text()).value_or(0) : 0;
            bound.raw = std::round(percent * bound.scale);
            static_cast<EditBound&>(bound).setDisplay(percent / factor);
        });
        // The chart follows an entry once it is taken, never a refused one.
        b.onChange([this, k, input] {
            accepted_[k] = points_[k]->entry().value_or(accepted_[k]);
            // Only an input entry may bring up the message about equal inputs; a torque entry
            // cannot make them equal.
            CalcTorqueChart(input);
        });
        points_[k] = &b;
    }
    UseButtons(BtnSet);
    UseCaptions({{"", "Tb11", "Form"}, {"BtnSet", "Tb11", "Button1"}, {"Label1", "Tb1", "Label41"},
                 {"Label4", "Tb1", "Label42"}});
    FormCreate();
    ChartReady = false;
    // The point the focused edit sets is marked on the chart as the entries
    // accepted so far draw it (a refused entry never reaches the chart).
    for (QLineEdit* e : {P1SetDisp, P2SetDisp, P1TrqDisp, P2TrqDisp})
        MarkWhileFocused(e, [this, e](bool in) {
            if (in) Mark(e);
        });
}

TTbFuncSetT::~TTbFuncSetT() {
    // The window is deleted on close, which may happen after a successor has been stored in the
    // global; without the test that pointer would be lost.
    if (TbFuncSetT == this) TbFuncSetT = nullptr;
}

void TTbFuncSetT::BuildComponents() {
    using ui::create;
    setWindowTitle("Torque characteristic");
    resize(DesignW, DesignH);
    setMinimumSize(DesignW, DesignH);
    Bevel1 = create<QFrame>(this, "Bevel1", {8, 10, 311, 263});
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Label42 = create<QLabel>(this, "Label42", {12, 16, 300, 17});
    QFont bold = Label42->font();
    bold.setBold(true);
    Label42->setFont(bold);
    Label41 = create<QLabel>(this, "Label41", {12, 40, 46, 13});
    Label40 = create<QLabel>(this, "Label40", {12, 132, 46, 13});
    Label39 = create<QLabel>(this, "Label39", {12, 224, 46, 13});
    PaintBox1 = create<ui::ChartCanvas>(this, "PaintBox1", {60, 40, 231, 197});
    Label18 = create<QLabel>(this, "Label18", {40, 244, 50, 13});
    Label19 = create<QLabel>(this, "Label19", {152, 244, 40, 13});
    Label20 = create<QLabel>(this, "Label20", {269, 244, 48, 13});

    const auto spinner = [this](const char* name, QLineEdit* edit, QLineEdit* hidden) {
        auto* ud = ui::create<ui::UpDown>(this, name);
        // The up-down works on the hidden edit, which holds its position, but is placed against
        // the visible one.
        ud->setAssociate(hidden);
        ud->setGeometry(edit->x() + edit->width(), edit->y(), ui::UpDown::DefaultWidth, edit->height());
        return ud;
    };
    const auto hiddenEdit = [this](const char* name) {
        auto* e = ui::create<QLineEdit>(this, name, {0, 0, 0, 0});
        e->hide();
        return e;
    };
    // The widget pointers come in by reference, so each call fills the window's own members. An
    // edit must be created before its spinner, which takes its place and height from it.
    const auto row = [&](int y, const char* set, const char* setDmy, const char* setUd, const char* unit,
                         const char* trq, const char* trqDmy, const char* trqUd, const char* pct, QLineEdit*& setE,
                         QLineEdit*& setH, ui::UpDown*& setU, QLabel*& unitL, QLineEdit*& trqE, QLineEdit*& trqH,
                         ui::UpDown*& trqU, QLabel*& pctL) {
        setE = create<QLineEdit>(this, set, {8, y, 61, 21});
        setH = hiddenEdit(setDmy);
        setU = spinner(setUd, setE, setH);
        unitL = create<QLabel>(this, unit, {88, y + 4, 44, 13});
        trqE = create<QLineEdit>(this, trq, {132, y, 61, 21});
        trqH = hiddenEdit(trqDmy);
        trqU = spinner(trqUd, trqE, trqH);
        pctL = create<QLabel>(this, pct, {212, y + 4, 26, 13}, "(%)");
    };
    Label1 = create<QLabel>(this, "Label1", {8, 284, 150, 13});
    row(300, "P1SetDisp", "P1SetDmy", "P1Setud", "Label2", "P1TrqDisp", "P1TrqDmy", "P1Trqud", "Label3", P1SetDisp,
        P1SetDmy, P1Setud, Label2, P1TrqDisp, P1TrqDmy, P1Trqud, Label3);
    Label4 = create<QLabel>(this, "Label4", {8, 328, 150, 13});
    row(344, "P2SetDisp", "P2SetDmy", "P2Setud", "Label5", "P2TrqDisp", "P2TrqDmy", "P2Trqud", "Label6", P2SetDisp,
        P2SetDmy, P2Setud, Label5, P2TrqDisp, P2TrqDmy, P2Trqud, Label6);
    BtnSet = create<QPushButton>(this, "BtnSet", {244, 344, 75, 25}, "Set");
    // Only y is remembered: resizing moves these widgets down with the lower edge and leaves their
    // x alone.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, P1SetDisp, P1Setud, Label2, P1TrqDisp, P1Trqud, Label3,
                                                      Label4, P2SetDisp, P2Setud, Label5, P2TrqDisp, P2Trqud, Label6})
        bottomRows_.emplace_back(w, w->y());

    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) { torque_chart::DrawTorqueChart(p, Chart); });
    // A step of an up-down marks its value as entering the edit does (after the
    // base's check has drawn the chart).
    for (auto [ud, edit] : {std::pair{&P1Setud, P1SetDisp}, std::pair{&P2Setud, P2SetDisp},
                            std::pair{&P1Trqud, P1TrqDisp}, std::pair{&P2Trqud, P2TrqDisp}}) {
        // Copied into a plain variable, since a C++17 lambda cannot capture a structured binding.
        QLineEdit* e = edit;
        connect(*ud, &ui::UpDown::clicked, this, [this, e](bool) { Mark(e); });
    }
}

terminals::SignalKind TTbFuncSetT::Kind() const { return terminals::SignalKind(InputKind); }

void TTbFuncSetT::AfterShow() {
    const bool rx = InputKind == 3, mA = InputKind == 1;
    const QString v = mA ? QStringLiteral("(mA)") : QStringLiteral("(V)");
    if (host_.inputName) Label42->setText(host_.inputName());
    Label2->setText(v + "-");
    Label5->setText(v + "-");
    Label18->setText(rx ? "-10(V)" : "0" + v);
    Label19->setText("0(V)");
    // The marks at the middle of the axes belong to RX alone, whose plot runs through zero; for
    // the other inputs zero is at the lower left corner.
    Label19->setVisible(rx);
    Label20->setText((mA ? "20" : "10") + v);
    Label39->setText(rx ? "-250(%)" : "0(%)");
    Label40->setText("0(%)");
    Label40->setVisible(rx);
    Label41->setText("250(%)");
    // The up-downs span the whole input and, for RX, torques up to +350 %.
    for (ui::UpDown* ud : {P1Setud, P2Setud}) ud->setMaximum(rx ? 200 : 100);
    for (ui::UpDown* ud : {P1Trqud, P2Trqud}) ud->setMaximum(rx ? 600 : 250);
    // The positions again, now that the ranges hold them.
    for (size_t k = 0; k < points_.size(); ++k) {
        points_[k]->show();
        // An edit that holds no entry starts the chart at 0.
        accepted_[k] = points_[k]->entry().value_or(0);
    }
    ChartReady = true;
    // Opening on two equal inputs draws the chart without the message.
    CalcTorqueChart(false);
}

void TTbFuncSetT::CalcTorqueChart(bool warnEqual) {
    if (!ChartReady) return;
    // The entries taken, not the texts as they stand (one may hold a refused entry).
    const auto [v1, v2, t1, t2] = accepted_;
    torque_chart::TorqueInput in{Kind(), v1, t1, v2, t2, PaintBox1->width(), PaintBox1->height()};
    // Told once when an edit makes the inputs equal, not again when the same
    // entry is taken once more.
    const std::pair<double, double> inputs{v1, v2};
    // The computation is the first operand, so it runs on each call whatever warnEqual says. With
    // inputs 2 and 5, changing the second to 2 shows the message; taking 2 again finds the same
    // pair in lastInputs_ and stays silent.
    if (!torque_chart::CalcTorqueChart(in, Chart) && warnEqual && inputs != lastInputs_)
        ui::messageBox(store::Msg(52), store::MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
    // Kept after silent calls as well, so a pair already equal at opening is not reported when it
    // is merely taken again.
    lastInputs_ = inputs;
    PaintBox1->redraw();
}

void TTbFuncSetT::Mark(QLineEdit* edit) {
    // Captured by value: the mark belongs to the chart as it stands now, even if Chart is computed
    // anew before the painter runs.
    const terminals::TwoPointChart chart = Chart;
    const int point = edit == P1SetDisp || edit == P1TrqDisp ? 1 : 2;
    const bool input = edit == P1SetDisp || edit == P2SetDisp;
    PaintBox1->drawOver([chart, point, input](ui::ChartPainter& p) {
        if (input) torque_chart::MarkInputValue(p, chart, point);
        else torque_chart::MarkTorque(p, chart, point);
    });
}

void TTbFuncSetT::AfterWrites() {
    // The dialog's copies take the points written, in %.
    for (int k = 0; k < 4; ++k) {
        const EditBound* b = points_[k];
        // Raw divided by scale is percent, the unit of the copies: an entry of 12 mA goes back as
        // 60. Points with nothing to write, or without a copy, are passed over.
        if (const std::optional<double> raw = b->rawToWrite(); raw && host_.copies[k])
            host_.copies[k]->setText(EditText(*raw / b->scale, 1));
    }
    if (host_.repaint) host_.repaint();
}

void TTbFuncSetT::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // At a width of 429 dw is 100: the frame and plot grow by 100, and what stands at the right
    // edge moves by 100.
    const int dw = width() - DesignW, dh = height() - DesignH;
    Bevel1->resize(311 + dw, 263 + dh);
    PaintBox1->resize(231 + dw, 197 + dh);
    Label39->move(12, 224 + dh);
    Label18->move(40, 244 + dh);
    Label20->move(269 + dw, 244 + dh);
    for (const auto& [w, y] : bottomRows_) w->move(w->x(), y + dh);
    BtnSet->move(244 + dw, 344 + dh);
    // The middle marks are placed from the plot's new size, so this has to come after PaintBox1 is
    // resized.
    Label40->move(12, Label41->y() + PaintBox1->height() / 2);
    Label19->move(Label18->x() + PaintBox1->width() / 2, 244 + dh);
    // The chart's coordinates are in canvas pixels and no longer fit after a resize. Before
    // AfterShow this call does nothing.
    CalcTorqueChart(false);
}

void TTbFuncSetT::done(int result) {
    TSettingDialog::done(result);
    // The host is told only once the window is really gone from view; if the base leaves it
    // visible, the host still counts it as open.
    if (!isVisible() && host_.closed) host_.closed();
}

void TTbFuncSetT::CloseWithHost() {
    // Told here directly, because the qualified QDialog::done below bypasses both this class's
    // done, which would tell the host, and the setting dialog's own handling.
    if (host_.closed) host_.closed();
    QDialog::done(QDialog::Rejected);
}

}  // namespace settings
