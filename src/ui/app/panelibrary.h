#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidget;

namespace tavo {

class CDemoDoc;
class UiServices;

// A library pane ("Font list", "Icon list", "Audio list"): the library files of the project
// in one of its folders, with commands to add and delete them.
class CPaneLibrary : public QWidget {
    Q_OBJECT
public:
    struct Kind {
        QString folder;                                   // FONT, ICON or AUDIO
        QString filter;                                   // open-dialog filter
        QStringList CDemoDoc::*list;                      // the document's list of names
        std::function<QString(const QStringList&)> check; // refusal text for chosen files
    };
    CPaneLibrary(CDemoDoc& doc, UiServices& ui, Kind kind, QWidget* parent = nullptr);

    void refresh();
    void addFiles();
    void deleteFile();

signals:
    void librariesChanged();

private:
    CDemoDoc& m_doc;
    UiServices& m_ui;
    Kind m_kind;
    QListWidget* m_list;
};

// The font and audio libraries of a project (icon libraries have their own pane, CPaneIcon).
CPaneLibrary::Kind fontLibraries();
CPaneLibrary::Kind audioLibraries();

} // namespace tavo
