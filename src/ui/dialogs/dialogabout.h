#pragma once

#include <QDialog>

#include <cstdint>

namespace tavo {

// The software and file version lines of the About box, from the packed version numbers
// (4.3 of 2017-10-19 is 0x43171019).
QString softwareVersionText(std::uint32_t version);
QString fileVersionText(std::uint32_t fileVersion);

// The About box: the two version lines and the maker's web address as a link.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(std::uint32_t version, std::uint32_t fileVersion, const QString& website,
              QWidget* parent = nullptr);
};

} // namespace tavo
