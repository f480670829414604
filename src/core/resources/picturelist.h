#pragma once

#include <QString>
#include <QStringList>

namespace tavo {

class CDemoDoc;
class UiServices;

// Pages as pictures: adding pictures as pages (with numbering, the size check and the module's
// copy in NX_SET), replacing a page's picture, deleting and moving pages. Every operation keeps
// the pages' entities on their page's number.
class PictureList {
public:
    // Reads the screen rotation (register R4 of CONFIG.txt) once for the operations that follow.
    PictureList(CDemoDoc& doc, UiServices& ui);

    // Adds pictures as pages; returns the number of pages added or replaced. Questions (name
    // clash, wrong size) go through the UI services.
    int addPictures(const QStringList& files);
    // Replaces the picture of page index by file (same name and number; entities stay).
    bool replacePicture(int index, const QString& file);
    // Deletes page index with its files; switches and effects that pointed at it become -1.
    void deletePage(int index);
    // Swaps page index with its neighbour (delta -1 up, +1 down); false at the ends.
    bool movePage(int index, int delta);

    // The screen rotation register R4 of the project's CONFIG.txt (0 when missing).
    int screenRotation() const { return m_rotation; }
    // Writes the module's copy of a page picture into NX_SET ("%ld.IMG" copied for BMP,
    // "%ld.JPG" re-encoded otherwise), rotated for a rotated screen.
    bool writeModuleFile(const QString& picturePath, int number, QString* error = nullptr) const;
    // The module file name of a page picture.
    static QString moduleFileName(const QString& pictureFile, int number);

private:
    bool storePicture(const QString& source, const QString& pictureFile, int number,
                      QString* error);
    // storePicture for a page that exists: a failure is reported.
    bool replaceStoredPicture(const QString& source, const QString& pictureFile, int number);
    // storePicture for a new page: a failure is reported and removes what was written.
    bool storeNewPicture(const QString& source, const QString& pictureFile, int number);
    void removePictureFiles(const QString& pictureFile, int number) const;
    void renumberEntities();

    CDemoDoc& m_doc;
    UiServices& m_ui;
    int m_rotation;
};

// The RGB 5-6-5 value of a colour, as the "16-bit Color Data" tool shows it ("%04X").
QString colorDataText(int red, int green, int blue);

} // namespace tavo
