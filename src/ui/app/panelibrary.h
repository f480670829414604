#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QTreeWidget;

namespace tavo {

class CDemoDoc;
class SoundPlayer;
class UiServices;

// A library pane ("Font List", "Audio List"): the library files of the project in one of its
// folders with their numbers, with commands to add and delete them; sounds can be played.
class CPaneLibrary : public QWidget {
    Q_OBJECT
public:
    struct Kind {
        QString folder;              // FONT or AUDIO
        QString filter;              // open-dialog filter
        QStringList CDemoDoc::*list; // the document's list of names
        // Refusal text for chosen files before anything is added (listed names, chosen paths).
        std::function<QString(const QStringList&, const QStringList&)> check;
        bool playable = false; // the files are sounds
    };
    // player plays the sounds of a playable kind (null: Qt Multimedia).
    CPaneLibrary(CDemoDoc& doc, UiServices& ui, Kind kind, QWidget* parent = nullptr,
                 SoundPlayer* player = nullptr);
    ~CPaneLibrary() override;

    void refresh();
    void addFiles();
    void deleteFile();
    // Plays the selected sound.
    void playSelected();
    QTreeWidget* list() const { return m_list; }

signals:
    void librariesChanged();

private:
    int selectedRow() const;

    CDemoDoc& m_doc;
    UiServices& m_ui;
    Kind m_kind;
    QTreeWidget* m_list;
    std::unique_ptr<SoundPlayer> m_ownPlayer;
    SoundPlayer* m_player = nullptr;
};

// The font and audio libraries of a project (icon libraries have their own pane, CPaneIcon).
CPaneLibrary::Kind fontLibraries();
CPaneLibrary::Kind audioLibraries();

} // namespace tavo
