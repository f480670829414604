#pragma once

#include <QWidget>

class QTreeWidget;

namespace tavo {

class CDemoDoc;
class UiServices;

// "Icon List": the project's icon libraries with their numbers; adds and deletes libraries.
class CPaneIcon : public QWidget {
    Q_OBJECT
public:
    CPaneIcon(CDemoDoc& doc, UiServices& ui, QWidget* parent = nullptr);

    void refresh();
    void addLibraries();
    void deleteSelected();
    QTreeWidget* list() const { return m_list; }

signals:
    void librariesChanged();

private:
    CDemoDoc& m_doc;
    UiServices& m_ui;
    QTreeWidget* m_list;
};

} // namespace tavo
