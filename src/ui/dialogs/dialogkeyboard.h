#pragma once

#include "model/keycodes.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavo {

class UiServices;

// "Keyboard": the key values the input controls understand as an on-screen keyboard (text,
// function and digital keys), and the engineer's own key list of the project. A click on a key,
// or a list row and "Select", closes the dialog with that 16-bit key value.
class CDialogKeyboard : public QDialog {
    Q_OBJECT
public:
    CDialogKeyboard(const QString& projectFolder, UiServices& ui, QWidget* parent = nullptr);

    std::optional<int> keyValue() const { return m_result; }

    // The key of a group ("Text keyboard", "Function keyboard", "Digital keyboard") with the
    // label; null when there is none.
    QPushButton* key(const QString& group, const QString& label) const;
    QTableWidget* list() const { return m_list; }
    QLineEdit* keyEdit() const { return m_keyEdit; }
    QLineEdit* descriptionEdit() const { return m_descriptionEdit; }
    QPushButton* button(const QString& text) const;

private:
    void addEntry();
    void deleteSelected();
    void deleteAll();
    void move(bool up);
    void select();
    void refresh(const QList<int>& selectedRows);
    QList<int> selectedRows() const;
    void save();

    UiServices& m_ui;
    UserKeyList m_keys;
    std::optional<int> m_result;
    QTableWidget* m_list;
    QLineEdit* m_keyEdit;
    QLineEdit* m_descriptionEdit;
};

} // namespace tavo
