/*
 * Loads the HTML help pages named by topic number from a folder and shows them in a reusable help
 * window or as a what's-this pop-up, with a font chosen for Persian text. ShowTopic records the
 * topic, points the browser's search path at the page's folder, loads the page and raises the
 * window.
 */
#include "platform/gui/help_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace platform::gui {

HelpViewer::HelpViewer(QString title, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName("helpViewer");
    setWindowTitle(title);
    browser_->setObjectName("helpBrowser");
    browser_->setFont(PersianFont());
    // With this off, links are not handed to the desktop's browser.
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(520, 440);
}

QString HelpViewer::PageFile(const QString& folder, int topic) {
    // For folder "help/fa" and topic 51002 the page is "help/fa/51002.html".
    return QDir(folder).filePath(QString::number(topic) + ".html");
}

QString HelpViewer::ReadPage(const QString& file) {
    QFile page(file);
    if (!page.open(QIODevice::ReadOnly)) {
        // The name is escaped so that "<" or "&" in the path shows as text.
        return "<p>No help page " + file.toHtmlEscaped() + ".</p>";
    }
    return QString::fromUtf8(page.readAll());
}

void HelpViewer::ShowTopic(const QString& folder, int topic) {
    topic_ = topic;
    const QString file = PageFile(folder, topic);
    // Links between topics (href="51002.html") resolve against the page's folder.
    browser_->setSearchPaths({QFileInfo(file).absolutePath()});
    browser_->setHtml(ReadPage(file));
    show();
    raise();
    activateWindow();
}

void HelpViewer::ShowPopup(const QString& folder, int topic, const QPoint& globalPos) {
    QWhatsThis::showText(globalPos, ReadPage(PageFile(folder, topic)));
}

QFont PersianFont() {
    QFont font = QGuiApplication::font();
    // The first installed family wins; when none is installed the application font is returned
    // unchanged, and only the family is ever changed, never the size.
    for (const char* family : {"Nazli", "Homa", "DejaVu Sans"}) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            break;
        }
    }
    return font;
}

}  // namespace platform::gui
