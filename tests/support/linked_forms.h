#pragma once
// A type in the store, a settings file written by the test, the simulated
// inverter on a pseudo-terminal when a test wants the link (with the I/O object
// of the setting dialogs and the table's transfers wired to it), and user
// folders of the test's own. The small type of tests/fixtures/link unless a
// test class chooses a demo type.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>
#include <memory>

#include "connection/comm_setup.h"
#include "inverter_sim.h"
#include "link/comm_settings.h"
#include "platform/ini_file.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/para_io.h"
#include "table/value_routines.h"
#include "ui/message_box.h"

namespace testing_ui {

struct FixtureChoice {
    QString type = "LK1";
    QString cpu = "100";
    QString capacity = "2-A40";
    bool demo = false;  // a type of the shipped demo working folder
    QString language = "English";  // of the demo working folder
};

class LinkedForms : public ::testing::Test {
protected:
    LinkedForms() = default;
    explicit LinkedForms(FixtureChoice choice) : choice_(std::move(choice)) {}

    void SetUp() override {
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", userData.path().toUtf8());
        if (choice_.demo) {
            ASSERT_TRUE(loadDemoType(work, choice_.type, choice_.cpu, choice_.capacity, choice_.language));
        } else {
            ASSERT_TRUE(loadLinkType(work));
            using namespace store;
            ASSERT_LT(LastUserIndex, LastIndex);
        }
        // Offline until a test connects the simulator.
        table::Io().setLink({});
        table::SetParameterTransfer({});
        table::SetRunLink({});
    }
    void TearDown() override {
        table::Io().setLink({});
        table::SetParameterTransfer({});
        table::SetRunLink({});
        if (connection::RSset == rsset.get()) connection::RSset = nullptr;
        rsset.reset();
        destroyDataForm();
        inv.stop();
        qputenv("XDG_DATA_HOME", oldDataHome_);
    }

    // The settings file: [Comms] for the simulator when it runs, then the given
    // sections.
    void writeSettings(const QByteArray& sections) {
        QByteArray comms = "[Comms]\r\nAccessCode=612\r\nDelay=" + QByteArray::number(replyTimeoutMs) + "\r\n";
        if (simOn_)
            comms += "Prtocol=" + QByteArray::number(int(protocol)) + "\r\nBaudrate=4\r\nDevice=" +
                     inv.deviceName().toUtf8() + "\r\n";
        work.write("HQDT284.ini", comms + sections);
    }
    // The demo type's data without a parameter (the limits that named it become
    // numbers), loaded again; before the simulator starts, which then lacks it too.
    void dropParameter(const QString& comNo) {
        const QString inv = QStringLiteral("dat/%1(%2)/%1(%3).inv").arg(choice_.type, choice_.cpu, choice_.language.left(3));
        QFile file(work.file(inv));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray data = file.readAll();
        file.close();
        const QByteArray com = comNo.toUtf8();
        ASSERT_TRUE(data.contains("\r\n" + com + ","));
        data.replace(",-1," + com + ",", ",0,-40000,").replace(",1," + com + ",", ",0,40000,");
        work.write(inv, data.replace("\r\n" + com + ",", "\r\n0996,"));
        ASSERT_TRUE(loadType(work, choice_.type, choice_.cpu, choice_.capacity));
    }
    // Starts the simulator on the test's type and creates the communication setup
    // on it; the setting dialogs and the table reach it as the program's would.
    void connectSim() {
        sim::SimConfig cfg;
        cfg.workDir = work.path();
        cfg.type = choice_.type;
        cfg.cpu = choice_.cpu;
        cfg.capacity = choice_.capacity;
        cfg.accessCode = 612;  // the settings file's AccessCode
        QString error;
        inv.stop();
        inv.clearFaults();
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(protocol, &error)) << qPrintable(error);
        simOn_ = true;
        writeSettings("");
        rsset = std::make_unique<connection::TRSset>();
        connection::RSset = rsset.get();
        ASSERT_EQ(rsset->PortDevice(), inv.deviceName());
        connection::TRSset* link = rsset.get();
        table::Io().setLink({[link] { return link->OpenAndCheckLink(); }, [link] { link->CheckTypeForm(); },
                             [this] { return typeCheck; },
                             [] { return QString::number(qlink::LoadAccessCode(store::ProductIni)); }});
        healTransfers();
    }
    // Every transfer of that parameter fails from now on (no request reaches the
    // simulator for it), the others go through the link.
    void failTransfersOf(const char* comNo) {
        connection::TRSset* link = rsset.get();
        const int failing = store::FindParaIndex(comNo);
        table::SetParameterTransfer([link, failing](int index, const QString& value, bool& error,
                                                    const QString& command) {
            if (index == failing) {
                error = true;
                return quint32(0);
            }
            return link->TransferParameter(index, value, error, command);
        });
    }
    // Every transfer goes through the link again.
    void healTransfers() {
        connection::TRSset* link = rsset.get();
        table::SetRunLink(table::RunLinkOf(link->Session()));
        table::SetParameterTransfer([link](int index, const QString& value, bool& error, const QString& command) {
            return link->TransferParameter(index, value, error, command);
        });
    }
    // The requests the simulator received, as "R 0000", "P FB91=612".
    QStringList requests() const {
        QStringList out;
        for (const sim::LoggedRequest& r : inv.log())
            out << (r.command == 'R' ? QString("R %1").arg(r.comNo)
                                     : QString("%1 %2=%3").arg(r.command).arg(r.comNo).arg(r.value));
        return out;
    }
    // Only the writes, "W 0701=3".
    QStringList writes() const {
        QStringList out;
        for (const QString& r : requests())
            if (!r.startsWith("R ") && !r.startsWith("? ")) out << r;  // a MODBUS proof is no write
        return out;
    }

    // Types into an edit and presses Enter, as leaving it would check it.
    static void enter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Types over an edit's text key by key, as a person does, and leaves it with
    // `leave` (Tab, or Enter, which checks and stays).
    static void typeKeysAndLeave(QLineEdit* edit, const QString& text, Qt::Key leave = Qt::Key_Tab) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, leave);
    }
    // An entry at or beside a limit, as a person makes it: typed key by key
    // into the edit named `edit` and left by Tab. `shown` nullptr: refused at
    // once with message 4 (the dialog's icon for it), the text and the focus
    // kept; the button named `set` then refuses it again and writes nothing.
    // Otherwise the edit shows `shown`, and the button named `set`
    // writes `written` to `comNo`, which the inverter takes (a write it refused
    // would also raise a box the script does not expect).
    struct LimitEntry {
        const char* edit;
        const char* typed;
        const char* shown;
        const char* comNo;
        qint64 written;
    };
    void checkLimitEntry(QWidget* dialog, const LimitEntry& c, ui::MsgIcon refusedIcon = ui::MsgIcon::Warning,
                         const char* set = "BtnSet") {
        SCOPED_TRACE(QString("%1 typed %2").arg(c.edit, c.typed).toStdString());
        auto* edit = dialog->findChild<QLineEdit*>(c.edit);
        ASSERT_NE(edit, nullptr);
        ui::showPagesOf(edit);
        ScriptedUi ui;
        if (!c.shown) ui.expectBox(store::Msg(4), refusedIcon);
        typeKeysAndLeave(edit, c.typed);
        ui.verifyDone();
        inv.clearLog();
        auto* button = dialog->findChild<QAbstractButton*>(set);
        ASSERT_NE(button, nullptr);
        if (!c.shown) {
            EXPECT_EQ(edit->text(), c.typed);
            EXPECT_EQ(QApplication::focusWidget(), edit);
            ui.expectBox(store::Msg(4), refusedIcon);
            button->click();
            ui.verifyDone();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(edit->text(), c.typed);
            EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
            return;
        }
        EXPECT_EQ(edit->text(), c.shown);
        QTest::mouseClick(button, Qt::LeftButton);
        ui.verifyDone();
        EXPECT_FALSE(dialog->isVisible());
        const QString write = QString("W %1=%2").arg(c.comNo).arg(c.written);
        EXPECT_TRUE(writes().contains(write)) << write.toStdString() << " not in " << writes().join(", ").toStdString();
        for (const sim::LoggedRequest& r : inv.log()) EXPECT_FALSE(r.refused) << r.comNo.toStdString();
        EXPECT_EQ(inv.value(c.comNo), c.written);
    }
    // A key of the loaded type's [Parameter Info].
    static void setInfo(const char* key, const QString& value) {
        platform::IniFile(store::TypeIni).writeString("Parameter Info", key, value);
    }

    QTemporaryDir userData;
    TempWorkDir work;
    sim::InverterSim inv;
    std::unique_ptr<connection::TRSset> rsset;
    // The option "Check the Inverter Type-Form" as the setting dialogs see it.
    bool typeCheck = false;
    // The protocol connectSim starts the simulator and the link with.
    qlink::Protocol protocol = qlink::Protocol::Maker;
    // The reply time-out of the settings file: long enough for a reply on a
    // loaded machine; a test whose point is a missing reply sets a short one
    // before it connects.
    int replyTimeoutMs = 2000;

private:
    FixtureChoice choice_;
    QByteArray oldDataHome_;
    bool simOn_ = false;
};

}  // namespace testing_ui
