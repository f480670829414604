/*
 * Moves a project to another screen size in one pass over its pages. Each page picture is
 * stretched and rewritten, each control's four edges are scaled through scaledEdge, and each
 * page's undo history is dropped. The module's pictures are then deleted and the document takes
 * the new size. A picture that fails does not stop the pass; it only makes the result false.
 */
#include "resolution.h"

#include "common/strings.h"
#include "imagecodec.h"
#include "model/diagramentity.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "project/newproject.h"

#include <QDir>
#include <QFile>

namespace tavo {

namespace {

// Text numbers looked up through strings::text for each page's line of output.
enum Text { Transform = 473, Success = 465, Failure = 466 };

const char* kBegins = "Resolution adjustment begins...";
const char* kCompleted = "Resolution adjustment completed.";

} // namespace

// Truncates toward zero. Example: edge 100 from 480 to 800 gives a factor of 320/480 ≈ 0.6666667f,
// and 100 + 66.67 becomes 166.
double scaledEdge(double edge, int from, int to) {
    const float factor = float(to - from) / float(from);
    return double(int(edge + edge * double(factor)));
}

bool changeResolution(CDemoDoc& doc, QSize size, OutputSink& output, QString* error) {
    const QSize from(doc.screenWidth, doc.screenHeight);
    // Both the target and the document's current size are checked before anything is touched.
    if (!validScreenSize(size, error) || !validScreenSize(from, error))
        return false;
    output.clear();
    output.append(QString::fromLatin1(kBegins) + u'\n');

    // Only the first failure's text goes into error; later failures only clear allPictures.
    bool allPictures = true;
    const QDir image(doc.folderPath(QStringLiteral("IMAGE")));
    for (const auto& page : doc.pages) {
        const QString path = image.filePath(page->pictureFile);
        QString failed;
        std::optional<Picture> picture = Picture::load(path, &failed);
        // A picture that cannot be loaded stays as it is, but its page's controls are still
        // scaled.
        const bool ok = picture && Picture(picture->image().scaled(size, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation))
                                       .saveInOwnFormat(path, &failed);
        if (!ok) {
            allPictures = false;
            if (error && error->isEmpty())
                *error = failed;
        }

        CDiagramEntityContainer& container = *page->container;
        for (int i = 0; CDiagramEntity* e = container.GetAt(i); ++i) {
            // Set edge by edge: a control keeps exactly the scaled edges, whatever its limits.
            const double left = e->left(), top = e->top(), right = e->right(), bottom = e->bottom();
            e->SetLeftEdge(scaledEdge(left, from.width(), size.width()));
            e->SetTopEdge(scaledEdge(top, from.height(), size.height()));
            e->SetRightEdge(scaledEdge(right, from.width(), size.width()));
            e->SetBottomEdge(scaledEdge(bottom, from.height(), size.height()));
        }
        container.paperWidth = size.width();
        container.paperHeight = size.height();
        // Every earlier snapshot holds the old size's rectangles and paper: undoing one would
        // put controls of the old screen on the stretched pictures of the new one.
        container.ClearUndo();
        container.SetModified(true);
        output.append(strings::text(Transform) + page->pictureFile +
                      strings::text(ok ? Success : Failure));
    }

    const QDir nxSet(doc.folderPath(QStringLiteral("NX_SET")));
    // Only names ending in upper-case ".JPG" or ".IMG" are deleted, and a failed removal is not
    // reported.
    for (const QString& name : nxSet.entryList(QDir::Files))
        if (name.endsWith(QLatin1String(".JPG")) || name.endsWith(QLatin1String(".IMG")))
            QFile::remove(nxSet.filePath(name));
    // The document's size changes only after every page has been scaled from the old size.
    doc.screenWidth = size.width();
    doc.screenHeight = size.height();
    doc.setModified(true);
    output.append(QString::fromLatin1(kCompleted) + u'\n');
    return allPictures;
}

} // namespace tavo
