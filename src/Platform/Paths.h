#pragma once

#include <QString>
#include <QStringList>

namespace platform::Paths {

QString documentsDirectory();   // default ~/Documents/Pallanto
QString libraryDirectory();     // default the app's XDG data folder
QString preferencesDirectory(); // libraryDirectory()/Preferences
void setDataDirectory(const QString& dir); // both under one folder: DIR/Documents and DIR/Library; empty = defaults
void applyCommandLine(QStringList& arguments); // consumes --data-dir DIR / --data-dir=DIR; PALLANTO_DATA_DIR also honoured (command line wins)

} // namespace platform::Paths
