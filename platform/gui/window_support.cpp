/*
 * Small helpers for the windows: filter strings split on "|" become Qt name filters, a window's
 * geometry is kept as base64 text under the "Geometry" key of a settings section, and font files
 * in a folder are loaded or unloaded as application fonts.
 */
#include "platform/gui/window_support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace platform::gui {

namespace {

constexpr std::string_view kGeometryKey = "Geometry";

// The label without a pattern in parentheses at its end: "Text Files(*.txt)" gives
// "Text Files".
QString LabelWords(QString label) {
    const qsizetype open = label.lastIndexOf('(');
    // open > 0 keeps a label that starts with "(" whole; "All(*.*)" becomes "All".
    if (open > 0 && label.endsWith(')')) label.truncate(open);
    return label.trimmed();
}

}  // namespace

QStringList NameFilters(std::string_view oldFilter) {
    const QStringList parts =
        QString::fromUtf8(oldFilter.data(), static_cast<qsizetype>(oldFilter.size())).split('|');
    QStringList filters;
    // Parts come in label and pattern pairs; a last part without its pair is skipped. "Text
    // Files(*.txt;*.text)|*.txt;*.text|All(*.*)|*.*||" gives "Text Files (*.txt *.text)" and "All
    // (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;  // the "||" that ends the list
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            // Qt matches the dot of "*.*" literally, so it becomes "*" to list names without a dot
            // too.
            if (pattern == "*.*") pattern = "*";
        }
        filters << LabelWords(parts[i]) + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

void RestoreGeometry(QWidget* window, const platform::Settings& settings,
                     std::string_view section) {
    const std::string stored = settings.ReadText(section, kGeometryKey, "");
    // Nothing stored leaves the window at its default size and place.
    if (stored.empty()) return;
    // restoreGeometry keeps the window on a screen that exists now.
    window->restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(stored)));
}

void SaveGeometry(const QWidget* window, platform::Settings& settings, std::string_view section) {
    settings.WriteText(section, kGeometryKey, window->saveGeometry().toBase64().toStdString());
}

int AddFontFile(const QString& folder, const QString& name) {
    const QString file = QDir(folder).filePath(name);
    // -1 is also what addApplicationFont returns on failure, so the caller checks one value and
    // RemoveFontFile takes either.
    if (!QFile::exists(file)) return -1;
    return QFontDatabase::addApplicationFont(file);
}

void RemoveFontFile(int id) {
    // Negative ids, from a font that was never added, are ignored.
    if (id >= 0) QFontDatabase::removeApplicationFont(id);
}

}  // namespace platform::gui
