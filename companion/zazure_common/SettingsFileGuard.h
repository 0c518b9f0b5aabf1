#pragma once

// The check of a settings file before any QSettings reads it.

#include <QString>
#include <QStringList>

namespace zazure::common {

// Qt decodes the binary values of an INI settings file ("@DateTime(...)",
// "@Variant(...)") as it parses the file: a damaged one can throw
// std::bad_alloc out of any read, and a date in a time zone Qt does not know
// crashes every later write of the file. This reads the file at path with
// Qt's own parser, each binary value on its own and then the whole file, in
// private copies that are never written back, and removes every line that
// fails, with one warning naming its key. The file is rewritten atomically
// (permissions kept) only when something was removed. Call it before the
// first QSettings of the file exists. Returns the keys whose values went.
QStringList guardSettingsFile(const QString& path);

} // namespace zazure::common
