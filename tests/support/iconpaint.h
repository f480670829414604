#pragma once

#include "model/diagramentity.h"
#include "resources/iconcache.h"
#include "support/fakepreview.h"
#include "support/iconfixture.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavo::test {

// A preview over one icon library numbered 1 in a temporary folder, for the kinds drawn from
// icons: paints a control's preview on a white image and keeps what was reported.
class IconPreview {
public:
    explicit IconPreview(const QMap<int, QImage>& icons) {
        writeIconLibrary(QDir(m_dir.path()).filePath(QStringLiteral("1_test.ICO")), icons);
        m_cache.setFolder(m_dir.path());
        m_cache.setReporter([this](const QString& text) { reports << text; });
        state.iconSource = &m_cache;
    }

    QImage paint(const CDiagramEntity& control, QSize size = {160, 120}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(kWhite);
        QPainter painter(&image);
        control.PaintPreviewExtra(painter, state);
        return image;
    }

    FakePreview state;
    QStringList reports;

private:
    QTemporaryDir m_dir;
    IconCache m_cache;
};

// The pixels of an image in one colour.
inline QList<QPoint> pixelsOf(const QImage& image, QRgb colour) {
    QList<QPoint> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                found << QPoint(x, y);
    return found;
}

// The placeholder's red frame at a point.
inline bool placeholderAt(const QImage& image, QPoint corner) {
    return image.pixel(corner) == qRgb(220, 0, 0);
}

} // namespace tavo::test
