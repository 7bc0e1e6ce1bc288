#pragma once
// A small inverter type written into a test's working folder, and the data form
// set up on it, for tests of the store and everything that reads it.
#include <QByteArray>
#include <QStringList>

#include "support/temp_workdir.h"

namespace testing_ui {

// A language file whose message n reads "M<n>" (n = 0..103).
QByteArray numberedLanguageFile();

struct FixtureType {
    QString type = "TST";
    QString cpu = "V1";
    QString capacity = "2-A75";
    QStringList inv;  // type data lines
    QStringList cap;  // capacity data lines
};

// Writes lng/English.ini, dat/<type>(<cpu>)/<type>(Eng).inv and the capacity file,
// and sets the run's language and type paths to them.
void writeFixtureType(TempWorkDir& wd, const FixtureType& t);

// writeFixtureType, then the type loaded into a fresh data form. False when it did
// not load.
bool loadFixtureType(TempWorkDir& wd, const FixtureType& t);

// Chooses the language (English unless named; "lng/<language>.ini") and the type,
// CPU version and capacity of the working folder (its "dat") and loads them into
// a fresh data form; the type-info file is the type's one in that language. False
// when the type did not load.
bool loadType(TempWorkDir& wd, const QString& type, const QString& cpu, const QString& capacity,
              const QString& language = "English");

// The demo working folder shipped with the program, and one of its types.
bool loadDemoType(TempWorkDir& wd, const QString& type, const QString& cpu, const QString& capacity,
                  const QString& language = "English");

// Copies the small type of tests/fixtures/link (LK1, CPU version 100, capacity
// 2-A40) and the numbered language file into the working folder, chooses them and
// loads the type into a fresh data form. False when the type did not load.
bool loadLinkType(TempWorkDir& wd);

// Creates a fresh data form (with the message list of the current LangFile).
void createDataForm();
void destroyDataForm();

}  // namespace testing_ui
