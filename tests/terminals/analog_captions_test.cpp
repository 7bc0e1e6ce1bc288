// The RX chart's axis captions on the terminal setting's analog page: every text
// whole in its label over the maximum frequency's whole range, in each language,
// with the test's own font and with the forms' font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QStyleFactory>

#include "store/para_store.h"
#include "table/data_form.h"
#include "support/layout_check.h"
#include "support/linked_forms.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/form_style.h"

using namespace terminals;
using namespace testing_ui;

namespace {

struct CaptionCase {
    const char* language;
    bool formFont;  // the program's font, as under a window manager; else the test's
};

// Opens the terminal dialog afresh for each frequency under one language and font. The application
// font and style are process-wide, so TearDown puts them back for the tests that follow.
class AnalogCaptions : public LinkedForms, public ::testing::WithParamInterface<CaptionCase> {
protected:
    // GetParam() already works here, as gtest sets the parameter before it constructs the fixture.
    AnalogCaptions() : LinkedForms(FixtureChoice{"QV7", "100", "2-1A5", true, GetParam().language}) {}
    void SetUp() override {
        // Must come before ApplyFormLook, or the font restored in TearDown would be the forms'
        // own.
        oldFont_ = QApplication::font();
        if (GetParam().formFont) ui::ApplyFormLook();
        LinkedForms::SetUp();
        ResetTerminalState();
    }
    void TearDown() override {
        // Cleared before the dialog is destroyed, so the global never points at a deleted object.
        TbFuncSet = nullptr;
        dlg.reset();
        ResetTerminalState();
        LinkedForms::TearDown();
        if (GetParam().formFont) {
            QApplication::setFont(oldFont_);
            QApplication::setStyle(QStyleFactory::create("Fusion"));
        }
    }
    void setValue(const char* comNo, qint64 raw) {
        // FindParaIndex counts from 0, while the store's rows here lie one higher; the limit
        // getters take the index itself.
        table::Parameters->Store->setValue(store::UP_Value, store::FindParaIndex(comNo) + 1, QString::number(raw));
    }
    // The analog page shown with RX as the primary signal and FH at `raw`.
    TTbFuncSet* openAt(qint64 raw) {
        // Each call destroys the previous dialog, so a pointer returned earlier is dead
        // afterwards. Both values are stored before the new dialog is constructed.
        if (dlg) dlg->hide();
        TbFuncSet = nullptr;
        dlg.reset();
        setValue("0004", 4);
        setValue("0011", raw);
        dlg = std::make_unique<TTbFuncSet>();
        TbFuncSet = dlg.get();
        dlg->ShowOnPage(4);
        dlg->show();
        return dlg.get();
    }

    std::unique_ptr<TTbFuncSet> dlg;
    QFont oldFont_;
};

TEST_P(AnalogCaptions, EveryRxCaptionShowsItsWholeTextForEveryMaximumFrequency) {
    const int fh = store::FindParaIndex("0011");
    ASSERT_GE(fh, 0);
    const qint64 low = qint64(*table::Parameters->Store->lowLimitIfNumber(fh));
    const qint64 high = qint64(*table::Parameters->Store->highLimitIfNumber(fh));
    ASSERT_EQ(high, 40000);
    ScriptedUi script;
    // 9990 and 10000 straddle the step from two to three whole digits: raw / 100 gives 99, then
    // 100; the high limit gives 400.
    for (qint64 raw : {low, qint64(9990), qint64(10000), high}) {
        TTbFuncSet* d = openAt(raw);
        ASSERT_EQ(d->FreqSig1->currentIndex(), 3);
        // FH with one decimal, negative on the lower label.
        const QString digits = QString::number(raw / 100);
        // The integer division drops the decimals, so 9990 checks only that the text begins with
        // "-99".
        EXPECT_TRUE(d->Label39->text().startsWith("-" + digits) && d->Label39->text().endsWith("(Hz)"))
            << d->Label39->text().toStdString();
        EXPECT_EQ(d->Label41->text(), d->Label39->text().mid(1));
        for (QLabel* l : {d->Label18, d->Label19, d->Label20, d->Label39, d->Label40, d->Label41}) {
            ASSERT_TRUE(l->isVisibleTo(d)) << l->objectName().toStdString();
            // contentsRect leaves out frame and margins, so this is the width the text really has.
            EXPECT_LE(QFontMetricsF(l->font()).horizontalAdvance(l->text()), l->contentsRect().width())
                << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\" at FH " << raw;
        }
        // Only problems naming these six labels count; the dot before and the space after keep
        // longer names such as Label180 from matching.
        for (const QString& problem : layoutProblems(d))
            EXPECT_FALSE(problem.contains(QRegularExpression("\\.Label(18|19|20|39|40|41) "))) << problem.toStdString();
    }
    script.verifyDone();
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndFonts, AnalogCaptions,
                         ::testing::Values(CaptionCase{"English", false}, CaptionCase{"English", true},
                                           CaptionCase{"German", false}, CaptionCase{"German", true}),
                         [](const auto& info) {
                             // Gtest allows only letters, digits and underscores here, and each
                             // name must be unique, as in GermanFormFont.
                             return std::string(info.param.language) + (info.param.formFont ? "FormFont" : "TestFont");
                         });

}  // namespace
