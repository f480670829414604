#pragma once

#include "model/uiservices.h"

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tavo {

class CDemoDoc;

// What became of one file given to PictureList::addPictures.
struct PictureOutcome {
    enum class Kind {
        Added,      // a new page (or the painted page 0 took this picture)
        Replaced,   // the picture of the page of the same name was replaced
        Kept,       // the page of the same name was kept: replacing was declined
        Refused,    // not a usable picture, wrong size or not storable; reason says why
        NotReached, // the addition stopped before this file
    };
    QString path;
    Kind kind = Kind::NotReached;
    QString pictureFile; // the name in IMAGE (Added, Replaced, Kept)
    int number = -1;     // the page's picture number (Added, Replaced, Kept)
    QString reason;      // Refused: why
};

struct PictureAddition {
    QList<PictureOutcome> files; // one per file, in the order given
    // Pages added or replaced.
    int changed() const;
};

// The questions that adding pictures asks.
enum class PictureQuestion {
    ReplaceExisting,  // "File%s already exists, Do you want to replace?": yes replaces
    ContinueAfterSize // after a picture of the wrong size: yes skips it and goes on, no stops
};

// Pages as pictures: adding pictures as pages (with numbering, the size check and the module's
// copy in NX_SET), replacing a page's picture, deleting and moving pages. Every operation keeps
// the pages' entities on their page's number.
class PictureList {
public:
    // Reads the screen rotation (register R4 of CONFIG.txt) once for the operations that follow.
    PictureList(CDemoDoc& doc, UiServices& ui);

    // Adds pictures as pages and tells what became of each file. Questions (name clash, wrong
    // size) go through the UI services unless an answer was preset; files that are missing,
    // folders or no readable picture are reported and skipped.
    PictureAddition addPictures(const QStringList& files);
    // Answers a question without asking (the command line's --yes, --no, --replace).
    void presetAnswer(PictureQuestion question, Answer answer);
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
                      QString* error = nullptr);
    // storePicture for a new page: a failure removes what was written.
    bool storeNewPicture(const QString& source, const QString& pictureFile, int number,
                         QString* error);
    Answer ask(PictureQuestion question, const QString& text, MessageIcon icon);
    // Why a file cannot be added as a page of this project; empty when it can.
    QString unusableReason(const QString& path, QSize* size) const;
    void removePictureFiles(const QString& pictureFile, int number) const;
    void renumberEntities();

    CDemoDoc& m_doc;
    UiServices& m_ui;
    int m_rotation;
    QMap<PictureQuestion, Answer> m_presetAnswers;
};

// The RGB 5-6-5 value of a colour, as the "16-bit Color Data" tool shows it ("%04X").
QString colorDataText(int red, int green, int blue);

} // namespace tavo
