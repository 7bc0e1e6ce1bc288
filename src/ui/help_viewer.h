#pragma once
// The program's help window: a help file "X.hlp" is shown from "X.html" beside it,
// at the anchor named after the topic. Opening goes through one replaceable
// handler, so tests can see which file and topic were asked for.
#include <QString>
#include <functional>

namespace ui {

struct HelpRequest {
    QString helpFile;  // the ".hlp" path as the caller names it
    QString topic;     // anchor name; empty for the contents (top of the page)
};

using HelpHandler = std::function<void(const HelpRequest&)>;

// Shows the help page of `helpFile` at `topic`. False when the page is missing.
bool showHelp(const QString& helpFile, const QString& topic = {});
// Installs a handler and returns the previous one; an empty handler restores the
// help window.
HelpHandler setHelpHandler(HelpHandler handler);
// The page that serves a help file: the same name with ".html".
QString helpPageOf(const QString& helpFile);

}  // namespace ui
