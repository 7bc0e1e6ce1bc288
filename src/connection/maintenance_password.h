#pragma once
// The maintenance-mode dialog: a password switches the run into the maintenance
// mode at one of three levels. The codes are kept as salted hashes only: built-in
// defaults, replaced by the settings file's [Maintenance] entries when it has any.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace connection {

enum class MaintenanceLevel {
    None,         // no code matches
    Maintenance,  // every parameter shown and transferred; hidden parameters opened
    NoWrite,      // the same view, nothing sent to the inverter
    Master,       // as Maintenance, and the administrator and buffer tabs
};

struct MaintenanceCode {
    MaintenanceLevel level = MaintenanceLevel::None;
    QString hash;  // see platform/password_hash.h
};

// Bounds on what a settings file can make a password check cost: every code is
// tried against a wrong password, each in time proportional to its iterations.
constexpr int MaxMaintenanceCodes = 10;
constexpr int MaxMaintenanceIterations = 50000;

// [Maintenance] of the settings file: keys "Code1", "Code2", ... in file order,
// each "<level>:<hash>" with the level "maintenance", "nowrite" or "master". An
// entry that does not read so, or whose hash has more than
// MaxMaintenanceIterations iterations, is skipped; after MaxMaintenanceCodes
// codes the rest are ignored. Without any such key the built-in codes apply.
std::vector<MaintenanceCode> LoadMaintenanceCodes(const QString& iniPath);
std::vector<MaintenanceCode> BuiltInMaintenanceCodes();
// The level of the first code the entered text matches exactly (whole text, letter
// case significant).
MaintenanceLevel MatchMaintenanceCode(const std::vector<MaintenanceCode>& codes, const QString& entered);
// The settings-file form of a code.
QString MaintenanceCodeEntry(MaintenanceLevel level, const QString& password);

class TQDTMtpass : public QDialog {
    Q_OBJECT
public:
    explicit TQDTMtpass(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* Pass;
    QPushButton* Button1;
    QPushButton* Button2;

    // Handlers.
    void FormShow();
    void FormActivate();
    void Button1Click();
    void PassKeyDown(int key);
    void Button2Click();

signals:
    // The form became the active window (the main window unticks its table item).
    void activated();
    // The master level was entered: the terminal setting dialog shows its two
    // buffer tabs.
    void masterLevelEntered();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    void ApplyLanguage();
    // Writes the access code to FB91; false when the write failed.
    bool WriteAccessCode();
    void EnterLevel(MaintenanceLevel level);
};

extern TQDTMtpass* QDTMtpass;

}  // namespace connection
