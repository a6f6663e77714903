// Context help: after the window's Help button, the next left click shows the help of the
// control under the pointer instead of working that control. Esc, a click on nothing that has
// help, or leaving the application ends the mode. The pointer shows a question mark, and a
// pointing hand over a control that has help.
//
// The window says which controls have help (`hasHelp`) and what a help click shows (`show`,
// called for every left click in the window, with the control under it or null); `left` is
// called whenever the mode ends. This class only watches the mouse and the keyboard. No mouse grab is taken, so a box that opens meanwhile
// is never locked out.
#pragma once

#include <functional>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace platform::gui {

class HelpMode : public QObject {
public:
    // `window` is the window whose controls are looked up.
    using HasHelp = std::function<bool(QWidget* control, const QPoint& windowPos)>;
    using Show = std::function<void(QWidget* control, const QPoint& windowPos)>;
    using Left = std::function<void()>;
    HelpMode(QWidget* window, HasHelp hasHelp, Show show, Left left = nullptr);
    ~HelpMode() override;
    HelpMode(const HelpMode&) = delete;
    HelpMode& operator=(const HelpMode&) = delete;

    void Enter();
    void Leave();
    bool active() const { return active_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateCursor(QWidget* control, const QPoint& windowPos);

    QPointer<QWidget> window_;
    HasHelp hasHelp_;
    Show show_;
    Left left_;
    bool active_ = false;
    bool overTarget_ = false;
};

}  // namespace platform::gui
