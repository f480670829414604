#pragma once

#include "common/version.h"
#include "model/editcontext.h"
#include "obpicname.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavo {

class CDiagramEntity;
class UiServices;
class OutputSink;

// The file version assumed for project files written before versions were stored.
constexpr std::uint32_t kUnversionedFile = 0x31000000;

// Register values R1, R2, R3, R4, R5, R6, R7, R8, R9, RA, RC, RD, RE (there is no RB).
using RegisterValues = std::array<std::uint8_t, 13>;
constexpr RegisterValues kDefaultRegisters = {0x07, 0x08, 0xA5, 0x00, 0x00, 0x40, 0x10,
                                              0x0A, 0x00, 0x5A, 0x00, 0x00, 0x00};

// The open project: its folder and file, the ordered pages, the library lists and the values
// that go with them. It tells its views about changes through its signals.
class CDemoDoc : public QObject {
    Q_OBJECT

public:
    CDemoDoc();
    ~CDemoDoc() override;

    // Result of an open or save: false with a message fit for the user.
    struct Result {
        bool ok = false;
        QString error;
        explicit operator bool() const { return ok; }
    };

    // Opens a project file: reads it, refuses files of older tool generations (the message
    // goes to the output), upgrades older folder layouts and fills the pages. Entity lines with
    // an unknown keyword are reported through ui once each and skipped.
    Result OnOpenDocument(const QString& path, UiServices* ui = nullptr,
                          OutputSink* output = nullptr);
    // Whether a save writes a file that already holds the bytes it would write.
    enum class SaveWrite { Always, WhenDifferent };
    // Writes the project file atomically at the given path (the project's own file when empty).
    // WhenDifferent leaves a file alone that holds the document's bytes already: the file then
    // is exactly what writing it would leave.
    Result OnSaveDocument(const QString& path = {}, SaveWrite write = SaveWrite::Always);
    // Closes the project's contents.
    void DeleteContents();

    // Parses the project file bytes into this document (pages, entities, lists).
    void Serialize(const QByteArray& bytes, UiServices* ui);
    // The project file bytes of the current content.
    QByteArray Serialize() const;

    QString projectFilePath() const;
    QString folderPath(const QString& sub) const; // a sub-folder of the project folder

    // Adds a page with a fresh container sharing the project's clipboard.
    CObPicName& addPage(const QString& pictureFile, int pictureNumber);
    // Removes the page at index with its controls.
    void removePage(int index);
    // Exchanges the pages at two indexes.
    void swapPages(int a, int b);
    CObPicName* pageByNumber(int pictureNumber);

    // What an entity needs to know about this project while its properties are edited.
    EditContext editContext(UiServices* ui);

    // Reads CONFIG.txt of the project folder into the register values; false when missing.
    bool readRegisters();

    QString projectFolder;
    QString projectFileName;
    std::vector<std::unique_ptr<CObPicName>> pages;
    int shownPage = 0;
    QStringList iconFiles;
    QStringList fontFiles;
    QStringList audioFiles;
    CDiagramClipboardHandler clipboard;
    int rotationFlag = 0;
    int rotation = 0;
    std::uint32_t version = kVersionNumber;
    std::uint32_t fileVersion = 0;
    RegisterValues registers = kDefaultRegisters;
    QString outputText;
    int screenWidth = 0;
    int screenHeight = 0;
    bool projectOpen = false;

    bool isModified() const;
    void setModified(bool modified);
    // For whoever changed a control or a library list outside the document's own operations
    // (the property grid, the editor, the library panes): marks the project modified and tells
    // the views.
    void entityEdited(CDiagramEntity* entity);
    void librariesEdited();

signals:
    void pageAdded(int index);
    void pageRemoved(int index);
    void pagesReordered();
    // All pages were replaced (a project was opened or closed).
    void pagesReset();
    void entityChanged(tavo::CDiagramEntity* entity);
    void librariesChanged();
    void modifiedChanged(bool modified);

private:
    // Emits modifiedChanged when isModified() answers differently from the last time.
    void updateModified();

    bool m_modified = false;
    bool m_announcedModified = false;
};

// Converts a folder of an older tool generation ("TFT" without "fileFont") in place.
void upgradeOlderLayout(CDemoDoc& doc);

} // namespace tavo
