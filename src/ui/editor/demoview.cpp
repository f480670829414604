/*
 * Drives the design view. A grey surface inside the scroll area holds the canvas at the margin and
 * a hint label that is shown only while no page is shown. showProject and showPage bind the canvas
 * to one page's container and picture and record that page in the document; showNothing unbinds it
 * and shows the hint. createControl gives the canvas a new entity from the kind registry to draw.
 * find walks every page's controls and steps through the matches, remembering the last one visited
 * in m_findPage and m_findIndex.
 */
#include "demoview.h"
#include "common/translations.h"

#include "common/files.h"
#include "common/gbk.h"
#include "common/strings.h"
#include "diagrameditor.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "project/picturelist.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace tavo {

namespace {

constexpr int kMargin = 10;

const char* kImageMissing =
    "Image not exists!/Click \"OK\" to delete it from the list/Click \"cancel \"to return,you can "
    "add images to the project directory manually//in \"IMAGE\".";

} // namespace

// The surface is not resized by the scroll area, so it is sized by hand to the canvas plus a
// margin on each side. fit runs again on every zoom change so the scroll range follows the canvas.
// Example: a 480x272 page at zoom 1 makes a 481x273 canvas and a 501x293 surface.
CDemoView::CDemoView(CDemoDoc& doc, UiServices& ui, QWidget* parent)
    : QScrollArea(parent), m_doc(doc), m_ui(ui), m_surface(new QWidget),
      m_canvas(new CDiagramEditor(m_surface)), m_hint(new QLabel(m_surface)) {
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setStyleSheet(QStringLiteral("color: white; font-size: 14px"));
    m_hint->move(2 * kMargin, 2 * kMargin);
    m_surface->setAutoFillBackground(true);
    QPalette grey = m_surface->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    m_surface->setPalette(grey);
    m_canvas->move(kMargin, kMargin);
    setWidget(m_surface);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto fit = [this] {
        m_surface->resize(m_canvas->width() + 2 * kMargin, m_canvas->height() + 2 * kMargin);
    };
    connect(m_canvas, &CDiagramEditor::zoomChanged, this, fit);
    fit();
    showNothing();
}

// -1 when nothing can be shown; otherwise the document's shownPage, which showPage sets.
int CDemoView::currentPage() const {
    return m_doc.projectOpen && !m_doc.pages.empty() ? m_doc.shownPage : -1;
}

// Without a page to show, the view tells a new user what to do next.
void CDemoView::showNothing() {
    m_canvas->Clear();
    m_canvas->SetContainer(nullptr);
    m_canvas->SetPagePicture({});
    m_canvas->setVisible(false);
    m_hint->setText(
        strings::text(m_doc.projectOpen ? strings::HintNoPages : strings::HintNoProject));
    m_hint->adjustSize();
    m_hint->setVisible(true);
    // The hint sits at twice the margin, and the surface grows so that the same gap remains past
    // its right and bottom edges. The surface is never shrunk here.
    m_surface->resize(std::max(m_surface->width(), m_hint->width() + 4 * kMargin),
                      std::max(m_surface->height(), m_hint->height() + 4 * kMargin));
}

QString CDemoView::hint() const {
    return m_hint->isVisible() ? m_hint->text() : QString();
}

void CDemoView::showProject() {
    // Each freshly shown project resets the find position, so the next search starts from the
    // first or last match.
    m_findPage = m_findIndex = -1;
    if (!m_doc.projectOpen || m_doc.pages.empty()) {
        showNothing();
        emit pageShown(-1);
        return;
    }
    showPage(0);
}

bool CDemoView::showPage(int index) {
    if (index < 0 || index >= int(m_doc.pages.size()))
        return false;
    CObPicName& page = *m_doc.pages[size_t(index)];
    const QDir image(m_doc.folderPath(QStringLiteral("IMAGE")));
    const QDir output(m_doc.folderPath(QStringLiteral("NX_SET")));
    // A picture missing from IMAGE but present in NX_SET is copied back and then removed from
    // NX_SET, which moves it. A failed copy leaves both folders as they were and the page unshown.
    if (!image.exists(page.pictureFile)) {
        if (output.exists(page.pictureFile)) {
            if (!copyFileAtomically(output.filePath(page.pictureFile),
                                    image.filePath(page.pictureFile), nullptr)) {
                m_ui.message(strings::text(strings::CopyFromOutputFailed), MessageIcon::Warning);
                return false;
            }
            removeFile(output.filePath(page.pictureFile));
        } else {
            if (m_ui.ask(QString::fromLatin1(kImageMissing), Buttons::OkCancel,
                         MessageIcon::Warning) == Answer::Ok) {
                // After the deletion the previous page is shown (the first page when index was 0),
                // or nothing when no pages remain. This call still returns false because the
                // requested page was not shown.
                PictureList(m_doc, m_ui).deletePage(index);
                emit pagesChanged();
                if (m_doc.pages.empty())
                    showProject();
                else
                    showPage(std::max(0, index - 1));
            }
            return false;
        }
    }
    // Clear disarms any template and resets the zoom to 1 before the new container is set.
    // Selection marks left on the page from an earlier visit are cleared.
    m_canvas->Clear();
    page.container->UnselectAll();
    m_canvas->SetContainer(page.container.get(), page.pictureNumber);
    m_canvas->SetPagePicture(image.filePath(page.pictureFile));
    m_canvas->setVisible(true);
    m_hint->setVisible(false);
    m_surface->resize(m_canvas->width() + 2 * kMargin, m_canvas->height() + 2 * kMargin);
    m_doc.shownPage = index;
    emit pageShown(index);
    return true;
}

// The entity is created for the current page's picture number, and a null from the registry
// returns false without arming the canvas.
bool CDemoView::createControl(const KindInfo& kind) {
    const int index = currentPage();
    if (index < 0)
        return false;
    std::unique_ptr<CDiagramEntity> entity =
        KindRegistry::create(kind, m_doc.pages[size_t(index)]->pictureNumber);
    if (!entity)
        return false;
    m_canvas->StartDrawingObject(std::move(entity));
    m_canvas->setFocus();
    return true;
}

bool CDemoView::find(const QString& text, bool wholeWord, bool forward) {
    // Every control of every page in page order and z-order, as (page, index) pairs.
    QList<QPair<int, int>> matches;
    for (int p = 0; p < int(m_doc.pages.size()); ++p) {
        const CDiagramEntityContainer& container = *m_doc.pages[size_t(p)]->container;
        // Ordinals are renumbered per page so that the name plus the ordinal reflects the page's
        // current order.
        numberOrdinals(container);
        for (int i = 0; CDiagramEntity* e = container.GetAt(i); ++i) {
            QString name = fromGbk(e->GetCanvasName());
            if (wholeWord)
                name += QString::number(e->ordinal);
            if (name == text)
                matches.append({p, i});
        }
    }
    if (matches.isEmpty())
        return false;
    const QPair<int, int> last(m_findPage, m_findIndex);
    // Pairs compare by page, then by index. Forward picks the first match after the last visit and
    // wraps to the first match; backward picks the last match before it and wraps to the last.
    // Example: with matches (0,2), (1,0), (1,4) and last visit (1,0), forward gives (1,4) and
    // backward gives (0,2). With the reset position (-1,-1), forward gives the first match and
    // backward gives the last.
    qsizetype next = forward ? 0 : matches.size() - 1;
    for (qsizetype k = 0; k < matches.size(); ++k) {
        if (forward && matches[k] > last) {
            next = k;
            break;
        }
        if (!forward && matches[matches.size() - 1 - k] < last) {
            next = matches.size() - 1 - k;
            break;
        }
    }
    const auto [page, index] = matches[next];
    // If the page cannot be shown, nothing is selected and the find position is left unchanged.
    if (page != currentPage() && !showPage(page))
        return false;
    m_findPage = page;
    m_findIndex = index;
    m_canvas->SelectOnly(m_doc.pages[size_t(page)]->container->GetAt(index));
    return true;
}

} // namespace tavo
