// The program's help: one HTML page per topic number and language, in a folder beside the
// program (help/LANGUAGE/NUMBER.html). A full topic opens in a help window of its own; a pop-up
// topic is shown beside the mouse pointer and closes with the next click.
#pragma once

#include <QPoint>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

namespace platform::gui {

class HelpViewer : public QWidget {
public:
    // `title` is the help window's caption.
    explicit HelpViewer(QString title, QWidget* parent = nullptr);

    // The page of `topic` in `folder` (help/fa for instance), or a short note naming the file
    // when there is none.
    static QString PageFile(const QString& folder, int topic);
    static QString ReadPage(const QString& file);

    // Shows the page in the help window and raises it.
    void ShowTopic(const QString& folder, int topic);
    // Shows the page as a pop-up at `globalPos`.
    static void ShowPopup(const QString& folder, int topic, const QPoint& globalPos);

    QTextBrowser* browser() const { return browser_; }
    // The topic shown last, 0 before the first.
    int topic() const { return topic_; }

private:
    QTextBrowser* browser_;
    int topic_ = 0;
};

// A font for Persian and Arabic text: the first of the families installed for the windows and
// their help ("Nazli" from the Debian farsiweb fonts), at the application font's size.
QFont PersianFont();

}  // namespace platform::gui
