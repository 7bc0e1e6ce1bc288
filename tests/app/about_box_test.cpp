// The about box: the catalogue's types with their CPU versions, the memory
// figures from a replaceable source, and its texts.
#include <gtest/gtest.h>

#include <QDir>

#include "app/about_box.h"
#include "app/program.h"
#include "platform/memory_status.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"

using namespace app;
using namespace store;
using testing_ui::TempWorkDir;

namespace {

class About : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllRunState();
        wd.write("Inverter.ini",
                 "[Type]\r\nAB1=1\r\nCD2=2\r\nEF3=3\r\n[AB1 CPU Ver]\r\n100=1\r\n110=2\r\n[CD2 CPU Ver]\r\n200=1\r\n"
                 "[EF3 CPU Ver]\r\n300=1\r\n");
        InverterIni = wd.file("Inverter.ini");
        LangFile = wd.file("English.ini");
        SelInverter.TypeCount = 2;
        old = platform::SetMemoryStatusSource([this] { return memory; });
    }
    void TearDown() override {
        platform::SetMemoryStatusSource(old);
        ResetAllRunState();
    }

    TempWorkDir wd;
    platform::MemoryStatus memory{40, 2ull << 30, 3ull << 29};
    platform::MemoryStatusSource old;
};

QStringList entries(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

TEST_F(About, ListsTheCountedTypesWithTheirCpuVersionsInCatalogueOrder) {
    TAboutBox box;
    EXPECT_EQ(entries(box.I_CpuVer), QStringList({"AB1:100", "AB1:110", "CD2:200"}));
    EXPECT_EQ(box.I_CpuVer->currentIndex(), 0);

    // A type count beyond the catalogue's types lists what is there.
    SelInverter.TypeCount = 9;
    TAboutBox more;
    EXPECT_EQ(more.I_CpuVer->count(), 4);
}

TEST_F(About, ShowsTheMemoryFiguresOfTheSource) {
    struct Case {
        platform::MemoryStatus status;
        int load, physical;
        const char *total, *free;
    } cases[] = {
        {{40, 2ull << 30, 3ull << 29}, 40, 25, "2097152 KB Total", "1572864 KB Free"},
        // More than 4 GB is shown as it is.
        {{81, 64ull << 30, 12ull << 30}, 81, 81, "67108864 KB Total", "12582912 KB Free"},
        // used 1/3: cut, not rounded (33.33 and 66.67 both cut)
        {{10, 3072ull << 10, 1024ull << 10}, 10, 66, "3072 KB Total", "1024 KB Free"},
        // a source that knows nothing
        {{0, 0, 0}, 0, 0, "0 KB Total", "0 KB Free"},
    };
    TAboutBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        memory = c.status;
        box.Timer1Timer();
        EXPECT_EQ(box.pgsLoad->value(), c.load);
        EXPECT_EQ(box.pgsPhysical->value(), c.physical);
        EXPECT_EQ(box.lblPhysicalTotal->text(), c.total);
        EXPECT_EQ(box.lblPhysicalFree->text(), c.free);
    }
    EXPECT_TRUE(box.Timer1->isActive());
    EXPECT_EQ(box.Timer1->interval(), 1000);
}

TEST_F(About, TextsComeFromTheLanguageFileWhenShown) {
    TAboutBox box;
    box.FormShow();
    EXPECT_EQ(box.windowTitle(), "Version");
    EXPECT_EQ(box.Label2->text(), "For");
    EXPECT_EQ(box.Label1->text(), "Memory Load");
    EXPECT_EQ(box.Label7->text(), "Locked memory");

    wd.write("English.ini", "[About]\r\nForm=About it\r\nLabel1=Types\r\nLabel2=Load\r\nLabel3=In use\r\n");
    memory = {55, 4ull << 30, 1ull << 30};
    box.FormShow();
    EXPECT_EQ(box.windowTitle(), "About it");
    EXPECT_EQ(box.Label2->text(), "Types");
    EXPECT_EQ(box.Label1->text(), "Load");
    EXPECT_EQ(box.Label7->text(), "In use");
    EXPECT_EQ(box.pgsPhysical->value(), 75);  // current when it opens
}

// The box on the demo data, and a picture of it when QDT_SCREENSHOT_ABOUT names a file.
TEST_F(About, DemoDataPicture) {
    TempWorkDir demo;
    demo.copyDemoData();
    InverterIni = demo.file("dat/Inverter.ini");
    LangFile = demo.file("lng/English.ini");
    SelInverter.TypeCount = 3;
    platform::SetMemoryStatusSource(old);  // the machine's own figures
    TAboutBox box;
    box.FormShow();
    EXPECT_GT(box.I_CpuVer->count(), 2);
    // Every caption fits its label.
    for (QLabel* l : {box.Label1, box.Label2, box.Label7, box.lblPhysicalTotal, box.lblPhysicalFree, box.Label3,
                      box.ProductName})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
    const QString target = qEnvironmentVariable("QDT_SCREENSHOT_ABOUT");
    if (!target.isEmpty()) box.grab().save(target);
}

}  // namespace
