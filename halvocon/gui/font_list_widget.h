// The font list ("Font List") and its modify dialog ("Modify") over the font map's dialog
// models. The font list shows the model it is given: the map as stored (the main window's
// "&Fonts list") or the map that grew during a conversion. Who opened it decides what OK stores.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>

#include "halvocon/font_map.h"

namespace dalu::halvo_gui {

class ModifyWidget : public QDialog {
public:
    static constexpr const char* kTitle = "Modify";

    ModifyWidget(ModifyDialog& model, QWidget* parent = nullptr);
    // OK keeps the dialog open when the name is too long.
    void done(int result) override;

private:
    ModifyDialog& model_;
    QLineEdit* name_;
};

class FontListWidget : public QDialog {
public:
    static constexpr const char* kTitle = "Font List";
    static constexpr const char* kZarColumn = "Zar Font";
    static constexpr const char* kHtmlColumn = "Html Font";

    FontListWidget(FontListDialog& model, QWidget* parent = nullptr);

    QTreeWidget* list() const { return list_; }
    // "&Modify", a double click on a row, Enter in the list: the modify dialog for the row at the
    // selection mark.
    void Modify();
    // OK takes the zoom from its box into the model.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();

    FontListDialog& model_;
    QTreeWidget* list_;
    QLineEdit* zoom_;
};

}  // namespace dalu::halvo_gui
