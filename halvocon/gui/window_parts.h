// What halvocon's windows share: the ids of the windows and controls, and the parts every dialog
// has. Every control carries its id as its objectName, so that the tests (and anyone reading a
// screenshot beside the code) find it by the number the dialogs have always given it.
#pragma once

#include <string>

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>
#include <QWidget>

#include "halvocon/main_window.h"

namespace dalu::halvo_gui {

// The main window ("Halvo Converter").
namespace main_ids {
inline constexpr int kWindow = 102;
inline constexpr int kInput = 1000;
inline constexpr int kOutput = 1001;
inline constexpr int kBrowseInput = 1002;
inline constexpr int kBrowseOutput = 1003;
inline constexpr int kOptions = 1004;
inline constexpr int kHeader = 1005;
inline constexpr int kFontsList = 11063;
inline constexpr int kConvert = 1;
inline constexpr int kExit = 2;
inline constexpr int kStatus = 1100;
inline constexpr int kProgress = 11060;
inline constexpr int kAbout = 16;  // the About command
}  // namespace main_ids

// The dialogs and their controls.
namespace dialog_ids {
inline constexpr int kAboutBox = 100;
inline constexpr int kOptionDialog = 132;
inline constexpr int kFontList = 135;
inline constexpr int kModify = 136;
inline constexpr int kFileHeader = 137;

inline constexpr int kFontRows = 11063;  // the font list's list
inline constexpr int kModifyButton = 11064;
inline constexpr int kZoom = 11069;
inline constexpr int kZarName = 11065;
inline constexpr int kHtmlName = 11066;

inline constexpr int kHeaderText = 1005;
inline constexpr int kFooterText = 1006;
inline constexpr int kAddToFile = 11068;
}  // namespace dialog_ids

// Our own control, which the old window did not have: no id of its own, a name instead.
inline constexpr const char* kUtf8Name = "utf8";

inline QString IdName(int id) { return QString::number(id); }

template <typename Widget>
Widget* Named(Widget* widget, int id) {
    widget->setObjectName(IdName(id));
    return widget;
}

// The caption of the main window and of every message box.
inline QString HalvoTitle() { return QString::fromStdString(std::string(kHalvoTitle)); }

// The OK and Cancel buttons of a dialog, wired to accept and reject.
inline QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace dalu::halvo_gui
