#pragma once
#include <QString>

namespace platform {

// True when a name taken from a data file is a plain file or folder name: not
// empty, no separator, not "." or "..", not beginning with ':' (Qt's resource
// space). Such names cannot lead out of a folder.
bool isPlainName(const QString& name);

// The path of `name` (taken from a data file) inside `folder`, found without
// regard to letter case; empty when `name` is not a plain name, so that no name
// from a data file leads out of its folder. Every path built from such a name
// goes through here.
QString dataPath(const QString& folder, const QString& name);

// The existing path that matches `path` when letter case is not counted, component
// by component; `path` itself when it exists or nothing matches.
QString findPathNoCase(const QString& path);

}  // namespace platform
