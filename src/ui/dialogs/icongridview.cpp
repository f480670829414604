/*
 * Shows the icons of an IconLibrary as fixed-size square thumbnails in an icon-mode list. Each
 * item stores its icon number under Qt::UserRole, and selectIcon and selectedIcon read that number
 * back. showLibrary and showIcon both clear first, so the view holds either one library or one
 * picture.
 */
#include "icongridview.h"

#include "resources/iconlibrary.h"

#include <QPainter>

namespace tavo {

namespace {

// Large icons are scaled down to fit, keeping their proportions; small ones keep their pixels.
// Either way the icon sits in the middle of the square.
QPixmap thumbnail(const QImage& icon) {
    const int side = IconGridView::kThumbnailSide;
    QImage fitted = icon;
    // With a side of 80, a 160x40 icon becomes 80x20 and is drawn at (0, 30). A 30x20 icon keeps
    // its size and is drawn at (25, 30).
    if (icon.width() > side || icon.height() > side)
        fitted = icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((side - fitted.width()) / 2, (side - fitted.height()) / 2, fitted);
    // A faint frame shows the thumbnail's cell, so that small icons are seen in proportion.
    painter.setPen(QColor(200, 200, 200));
    // Using side - 1 keeps the one-pixel outline inside the 80x80 pixmap.
    painter.drawRect(0, 0, side - 1, side - 1);
    return square;
}

} // namespace

IconGridView::IconGridView(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setIconSize({kThumbnailSide, kThumbnailSide});
    // Each grid cell is 30 pixels wider and taller than the thumbnail, which leaves room for the
    // caption.
    setGridSize({kThumbnailSide + 30, kThumbnailSide + 30});
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

bool IconGridView::showLibrary(const QString& path, QString* error) {
    // The view is cleared before the file is opened, so a library that fails to open leaves it
    // empty.
    clear();
    IconLibrary library;
    if (!library.open(path)) {
        if (error)
            *error = library.errorString();
        return false;
    }
    setUpdatesEnabled(false);
    for (int n : library.iconNumbers(IconEntry::State::Present)) {
        const Icon icon = library.readIcon(n);
        // Icons that read as a null image are skipped, so the listed numbers can have gaps.
        if (!icon.image.isNull())
            addIcon(icon.image, n);
    }
    setUpdatesEnabled(true);
    return true;
}

void IconGridView::showIcon(const QImage& icon, int number) {
    clear();
    addIcon(icon, number);
    setCurrentRow(0);
}

void IconGridView::addIcon(const QImage& icon, int number) {
    auto* item = new QListWidgetItem(
        QIcon(thumbnail(icon)),
        QStringLiteral("%1:  %2*%3").arg(number).arg(icon.width()).arg(icon.height()));
    // Selection reports this stored number, not the row, because rows and icon numbers differ once
    // icons are skipped.
    item->setData(Qt::UserRole, number);
    addItem(item);
}

void IconGridView::selectIcon(int number) {
    for (int row = 0; row < count(); ++row) {
        // The first item whose number matches wins. With no match the selection is left as it was.
        if (item(row)->data(Qt::UserRole).toInt() == number) {
            setCurrentRow(row);
            scrollToItem(item(row));
            return;
        }
    }
}

std::optional<int> IconGridView::selectedIcon() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    if (chosen.isEmpty())
        return std::nullopt;
    // With single selection there is at most one item, so first() is the chosen one.
    return chosen.first()->data(Qt::UserRole).toInt();
}

} // namespace tavo
