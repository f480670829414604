#pragma once

#include <QDialog>

class QTreeWidget;

namespace tavo {

class CDemoDoc;
class UiServices;

// "Variable View": every control of every page with its picture number, name, variable address,
// type and description pointer, in the columns its row class shows. A control of no known class
// keeps only its picture number and is reported as "Unknown type".
class CDialogVariateList : public QDialog {
    Q_OBJECT
public:
    CDialogVariateList(const CDemoDoc& doc, UiServices& ui, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }

private:
    QTreeWidget* m_list;
};

} // namespace tavo
