// Small things every window of the suite does the same way: file dialog filters, the window's
// place kept between runs, and the program's own font file.
#pragma once

#include <string_view>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/settings.h"

namespace platform::gui {

// Name filters for a QFileDialog from a filter in the old form, "label|pattern|label|pattern||"
// ("All Files (*.*)|*.*|Text Files(*.txt)|*.txt||"). Each label keeps its words and gets its
// pattern in Qt's form; "*.*" becomes "*", since on Linux a name need not hold a dot.
QStringList NameFilters(std::string_view oldFilter);

// The window's place and size, kept under `section` in the program's settings.
void RestoreGeometry(QWidget* window, const platform::Settings& settings,
                     std::string_view section);
void SaveGeometry(const QWidget* window, platform::Settings& settings, std::string_view section);

// Makes the font file `name` in `folder` available to this process only, when it is there; a
// missing or unreadable file is passed over in silence (the windows look right without it).
// Returns the font's id for RemoveFontFile, or -1.
int AddFontFile(const QString& folder, const QString& name);
void RemoveFontFile(int id);

}  // namespace platform::gui
