#pragma once
// The program's help window: a help file "X.hlp" is shown from "X.html" beside it,
// at the anchor named after the topic, beside the window it was asked from (a
// modal dialog stays open and the help takes input beside it). Opening goes
// through one replaceable handler, so tests can see which file and topic were
// asked for.
#include <QString>
#include <functional>

class QWidget;

namespace ui {

struct HelpRequest {
    QString helpFile;  // the ".hlp" path as the caller names it
    QString topic;     // anchor name; empty for the contents (top of the page)
};

using HelpHandler = std::function<void(const HelpRequest&)>;

// The box that says a help cannot be shown: its text, where "%1" stands for the
// page that was looked for, and its caption, in the chosen language.
struct HelpFailureTexts {
    QString text;
    QString caption;
};
using HelpFailureTextSource = std::function<HelpFailureTexts()>;

// Shows the help page of `helpFile` at `topic`. When the page is missing a box
// says so, and the result is false.
bool showHelp(const QString& helpFile, const QString& topic = {});
// The help `window` shows on F1 (its topic source, asked when needed), so that an
// open help can follow it.
void setHelpTopicOf(QWidget* window, std::function<HelpRequest()> topic);
// A modal dialog about to be shown (ui::showModal calls it): an open help follows
// it once it is shown, beside it, above it and at its topic.
void helpFollows(QWidget* dialog);
// Installs a handler and returns the previous one; an empty handler restores the
// help window.
HelpHandler setHelpHandler(HelpHandler handler);
// Where the failure box takes its texts from (registered at start); without a
// source, or for an empty text, the English ones below.
void setHelpFailureTexts(HelpFailureTextSource source);
HelpFailureTexts DefaultHelpFailureTexts();
// The page that serves a help file: the same name with ".html".
QString helpPageOf(const QString& helpFile);

}  // namespace ui
