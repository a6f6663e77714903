/*
 * Puts one window into a one-shot help-click mode by filtering every event of the application
 * while it is active. Enter installs the filter and a question-mark override cursor, and mouse
 * moves switch it to a pointing hand over controls that hasHelp accepts. A left click ends the
 * mode and hands the control under it to show; Esc or the application losing focus ends it too.
 * Leave undoes Enter and then calls left.
 */
#include "platform/gui/help_mode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform::gui {

HelpMode::HelpMode(QWidget* window, HasHelp hasHelp, Show show, Left left)
    : QObject(window),
      window_(window),
      hasHelp_(std::move(hasHelp)),
      show_(std::move(show)),
      left_(std::move(left)) {}

HelpMode::~HelpMode() {
    // With left_ cleared, Leave still removes the filter and restores the cursor but calls nothing
    // back.
    left_ = nullptr;  // the window that asked for it is going away
    Leave();
}

void HelpMode::Enter() {
    // A second Enter would push a second override cursor that Leave pops only once; the guard
    // keeps them paired.
    if (active_) return;
    active_ = true;
    // The cursor just set is the question mark, which is what overTarget_ false means to
    // UpdateCursor.
    overTarget_ = false;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void HelpMode::Leave() {
    if (!active_) return;
    active_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (left_) left_();
}

void HelpMode::UpdateCursor(QWidget* control, const QPoint& windowPos) {
    const bool target = control && hasHelp_(control, windowPos);
    // The cursor changes only when the pointer crosses into or out of a help target, not on every
    // move.
    if (target == overTarget_) return;
    overTarget_ = target;
    QApplication::changeOverrideCursor(target ? Qt::PointingHandCursor : Qt::WhatsThisCursor);
}

bool HelpMode::eventFilter(QObject* watched, QEvent* event) {
    // window_ is a QPointer, so once the window is destroyed every event passes untouched.
    if (!active_ || !window_) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Leave();
            return true;
        }
        return false;
    case QEvent::ApplicationDeactivate:
        Leave();
        // The deactivation is not consumed: other receivers still see it.
        return false;
    case QEvent::MouseMove: {
        // Moves reach only the window's own surface unless a control tracks the mouse: the
        // control under the pointer is looked up here.
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        QWidget* under = QApplication::widgetAt(global);
        // Moves over another window or a pop-up leave the cursor as it is.
        if (!under || under->window() != window_) return false;
        const QPoint windowPos = window_->mapFromGlobal(global);
        UpdateCursor(window_->childAt(windowPos), windowPos);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons pass through and the mode stays on.
        if (mouse->button() != Qt::LeftButton) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        // The click works as help only: the control under it is not pressed.
        Leave();
        if (widget->window() == window_) {
            const QPoint windowPos = window_->mapFromGlobal(mouse->globalPosition().toPoint());
            show_(window_->childAt(windowPos), windowPos);
        }
        // Every left click is eaten, also one outside the window, which ends the mode without
        // showing help.
        return true;
    }
    default:
        return false;
    }
}

}  // namespace platform::gui
