#pragma once

#include <QListWidget>

#include <optional>

namespace tavo {

// The icons of one library as 80 x 80 thumbnails captioned "number:  width*height".
class IconGridView : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailSide = 80;

    explicit IconGridView(QWidget* parent = nullptr);

    // Lists every present icon of the library; false with the reason when it cannot be read.
    bool showLibrary(const QString& path, QString* error = nullptr);
    // Shows one icon as its only thumbnail (a picture before it goes into a library).
    void showIcon(const QImage& icon, int number);
    // Selects the icon with this number when it is listed.
    void selectIcon(int number);
    std::optional<int> selectedIcon() const;

private:
    void addIcon(const QImage& icon, int number);
};

} // namespace tavo
