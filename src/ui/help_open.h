#pragma once
// Opening the program's help: a help file named "X.hlp" is served from "X.html"
// beside it, at the anchor named after the topic (empty: the contents page).
#include <QString>
#include <functional>

namespace ui {

// The page a help file is served from: "X.html" beside "X.hlp".
QString helpPage(const QString& helpFile);

using HelpHandler = std::function<void(const QString& helpFile, const QString& anchor)>;

void openHelp(const QString& helpFile, const QString& anchor = QString());

// Installs a handler and returns the previous one; an empty handler restores the
// default, which hands the page to the desktop's browser.
HelpHandler setHelpHandler(HelpHandler handler);

}  // namespace ui
