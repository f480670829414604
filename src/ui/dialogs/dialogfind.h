#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace tavo {

// The find dialog of the design view: a name, the whole-word option (preset) and the
// direction (down preset); every "Find Next" asks the finder, which returns false for no match.
class CDialogFind : public QDialog {
    Q_OBJECT
public:
    using Finder = std::function<bool(const QString& text, bool wholeWord, bool forward)>;
    CDialogFind(Finder finder, QWidget* parent = nullptr);

    void findNext();

private:
    Finder m_finder;
    QLineEdit* m_text;
    QCheckBox* m_wholeWord;
    QRadioButton* m_down;
};

} // namespace tavo
