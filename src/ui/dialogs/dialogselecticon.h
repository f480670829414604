#pragma once

#include <QDialog>

#include <optional>

namespace tavo {

class IconGridView;
class UiServices;

// "Select Icon": the icons of one library as thumbnails; OK or a double click picks one.
class CDialogSelectIcon : public QDialog {
    Q_OBJECT
public:
    explicit CDialogSelectIcon(QWidget* parent = nullptr);

    // Lists the library and selects the current icon; false with the reason when unreadable.
    bool showLibrary(const QString& path, int current, QString* error = nullptr);
    std::optional<int> selectedIcon() const;
    IconGridView* view() const { return m_view; }

    void accept() override;

private:
    IconGridView* m_view;
};

// The picker behind the "..." buttons of icon properties: the chosen icon number, nullopt when
// cancelled or when the library cannot be read (the user is told).
std::optional<int> pickIconFromLibrary(QWidget* parent, UiServices& ui, const QString& libraryPath,
                                       int current);

} // namespace tavo
