#pragma once

#include "resources/icongenerator.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTreeWidget;

namespace tavo {

class CDemoDoc;
class IconGridView;
class UiServices;

// "Icon File Generator": lists the pictures of a folder, writes them into an icon library with
// progress and status text, adds the library to the project and previews any library.
class CDialogIconGenerator : public QWidget {
    Q_OBJECT
public:
    CDialogIconGenerator(CDemoDoc& doc, UiServices& ui, QWidget* parent = nullptr);
    ~CDialogIconGenerator() override;

    void chooseFolder();
    void generate();
    void preview();

    const QList<IconSource>& sources() const { return m_sources; }

signals:
    // The project's icon library list changed.
    void iconListChanged();

private:
    void listFolder(const QString& folder);
    void addToProject(const QString& libraryPath);
    QString iconFolder() const;

    CDemoDoc& m_doc;
    std::unique_ptr<UiServices> m_ownUi; // the dialogs of this window, when it has its own
    UiServices& m_ui;
    QString m_folder;
    QList<IconSource> m_sources;
    QTreeWidget* m_pictures;
    QCheckBox* m_large;
    QProgressBar* m_progress;
    QLabel* m_status;
    IconGridView* m_preview;
};

// Shows the generator window; a second call brings the existing one to the front.
CDialogIconGenerator* showIconGeneratorWindow(QWidget* mainWindow, CDemoDoc& doc, UiServices& ui);

} // namespace tavo
