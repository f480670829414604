/*
 * Defines three dialogs over a ScreenConfig. CDialogScreenConfig loads the file into m_config and
 * shows its registers and flags in widgets. config() lays the widget values over a copy of
 * m_config, so bits the dialog does not show survive. accept() saves that copy to the file.
 * CDialogCustomBaud and CDialogAdvancedConfig edit a ScreenConfig passed by reference. The
 * custom-baud dialog gets a copy whose R5/R9 are copied back on OK; the advanced dialog gets
 * m_config itself. runScreenConfigDialog() runs the main dialog on the project's CONFIG.txt and,
 * after OK, marks the document modified and has it read its registers again.
 */
#include "dialogscreenconfig.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/settingsstore.h"
#include "common/strings.h"
#include "model/uiservices.h"
#include "project/demodoc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavo {

namespace {

// Settings section that keeps the advanced register lines.
const QString kAdvancedSection = QStringLiteral("RegThirtySet");

QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Accepts zero to two hex digits, so a field can also be left empty.
QLineEdit* hexByteField(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(2);
    edit->setMaximumWidth(48);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,2}")), edit));
    return edit;
}

QCheckBox* checkBox(int text, const QString& name) {
    auto* box = translated(new QCheckBox, text);
    box->setObjectName(name);
    return box;
}

// Radio buttons with ids 0.. in a group; the group's object name finds it in tests.
QButtonGroup* radioGroup(QWidget* owner, const QString& name, const QStringList& texts,
                         QLayout* layout) {
    // Button ids equal list positions, so checkedId() maps straight back to an index, and
    // button(i) to the i-th text.
    auto* group = new QButtonGroup(owner);
    group->setObjectName(name);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i]);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return group;
}

} // namespace

CDialogCustomBaud::CDialogCustomBaud(ScreenConfig& config, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_config(config), m_ui(ui), m_rate(new QLineEdit) {
    setTranslatedText(this, strings::ScreenCustomBaud);
    m_rate->setObjectName(QStringLiteral("rate"));
    // Only digits are accepted here; whether the number is a usable rate is left to
    // setCustomBaud().
    m_rate->setValidator(new QIntValidator(0, 99999999, m_rate));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("R5:R9=6250000/")));
    row->addWidget(m_rate, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(okCancel(this));
}

void CDialogCustomBaud::accept() {
    bool ok = false;
    const int rate = m_rate->text().toInt(&ok);
    // An empty field fails toInt(), and a rate refused by setCustomBaud() gets the same message;
    // either way the dialog stays open.
    if (!ok || !m_config.setCustomBaud(rate)) {
        m_ui.message(strings::text(strings::ScreenInputError), MessageIcon::Warning);
        return;
    }
    QDialog::accept();
}

CDialogAdvancedConfig::CDialogAdvancedConfig(ScreenConfig& config, QWidget* parent)
    : QDialog(parent), m_config(config), m_text(new QPlainTextEdit) {
    setTranslatedText(this, strings::ScreenAdvancedTitle);
    m_text->setObjectName(QStringLiteral("lines"));
    // Only the non-empty lines are shown, one per line.
    QStringList lines;
    for (const QString& line : {config.r30Line, config.frmDlyLine})
        if (!line.isEmpty())
            lines << line;
    m_text->setPlainText(lines.join(u'\n'));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(translated(new QLabel, strings::ScreenRegisterNote));
    layout->addWidget(m_text, 1);
    layout->addWidget(okCancel(this));
}

void CDialogAdvancedConfig::accept() {
    // Writes straight into the referenced config; Cancel leaves it untouched because this runs
    // only on OK.
    m_config.takeAdvancedLines(m_text->toPlainText());
    QDialog::accept();
}

CDialogScreenConfig::CDialogScreenConfig(const QString& configPath, UiServices& ui,
                                         SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_path(configPath), m_ui(ui), m_settings(settings),
      m_config(ScreenConfig::load(configPath).value_or(ScreenConfig{})) {
    setTranslatedText(this, strings::ScreenTitle);
    setSizeGripEnabled(true);

    m_baud = new QComboBox;
    m_baud->setObjectName(QStringLiteral("baud"));
    for (int rate : ScreenConfig::kBaudRates)
        m_baud->addItem(QString::number(rate));
    m_baud->addItem(strings::text(strings::Custom));
    // activated fires only on user choice, so the setCurrentIndex() calls in showConfig() and
    // baudChosen() do not re-enter baudChosen().
    connect(m_baud, &QComboBox::activated, this, &CDialogScreenConfig::baudChosen);
    m_customRate = new QLabel;
    m_customRate->setObjectName(QStringLiteral("customRate"));
    m_r5 = hexByteField(QStringLiteral("r5"));
    m_r9 = hexByteField(QStringLiteral("r9"));
    m_r3 = hexByteField(QStringLiteral("r3"));
    m_ra = hexByteField(QStringLiteral("ra"));
    m_r6 = hexByteField(QStringLiteral("r6"));
    m_r7 = hexByteField(QStringLiteral("r7"));
    m_r8 = hexByteField(QStringLiteral("r8"));

    auto* serial = translated(new QGroupBox, strings::SerialPortGroup);
    auto* serialForm = new QFormLayout(serial);
    auto* baudRow = new QHBoxLayout;
    baudRow->addWidget(m_baud, 1);
    baudRow->addWidget(m_customRate);
    serialForm->addRow(translated(new QLabel, strings::ScreenR1), baudRow);
    serialForm->addRow(translated(new QLabel, strings::ScreenR5), m_r5);
    serialForm->addRow(translated(new QLabel, strings::ScreenR9), m_r9);
    serialForm->addRow(translated(new QLabel, strings::ScreenR3), m_r3);
    serialForm->addRow(translated(new QLabel, strings::ScreenRA), m_ra);

    m_crc = checkBox(strings::ScreenCrc, QStringLiteral("crc"));
    m_crcAnswer = checkBox(strings::ScreenCrcAnswer, QStringLiteral("crcAnswer"));
    m_autoUpload = checkBox(strings::ScreenAutoUpload, QStringLiteral("autoUpload"));
    serialForm->addRow(m_crc);
    serialForm->addRow(m_crcAnswer);
    serialForm->addRow(m_autoUpload);

    auto* touch = translated(new QGroupBox, strings::ScreenTouchPeriod);
    auto* periodRow = new QHBoxLayout(touch);
    // The ids 0 to 3 follow the order of these texts and are the period index used by showConfig()
    // and config().
    m_period = radioGroup(this, QStringLiteral("period"),
                          {QStringLiteral("200ms"), QStringLiteral("160ms"),
                           QStringLiteral("120ms"), QStringLiteral("80ms")},
                          periodRow);
    auto* memory = translated(new QGroupBox, strings::ScreenInitialValues);
    auto* memoryColumn = new QVBoxLayout(memory);
    m_variableInit =
        radioGroup(this, QStringLiteral("variableInit"), {QString(), QString()}, memoryColumn);
    setTranslatedText(m_variableInit->button(0), strings::ScreenMemoryZero);
    setTranslatedText(m_variableInit->button(1), strings::ScreenMemoryFromFile);

    auto* display = translated(new QGroupBox, strings::ScreenBacklight);
    auto* displayForm = new QFormLayout(display);
    m_backlight = checkBox(strings::ScreenBacklightControl, QStringLiteral("backlight"));
    displayForm->addRow(m_backlight);
    displayForm->addRow(translated(new QLabel, strings::ScreenR6), m_r6);
    displayForm->addRow(translated(new QLabel, strings::ScreenR7), m_r7);
    displayForm->addRow(translated(new QLabel, strings::ScreenR8), m_r8);

    auto* other = translated(new QGroupBox, strings::ScreenOther);
    auto* otherForm = new QFormLayout(other);
    m_buzzerOff = checkBox(strings::ScreenBuzzerOff, QStringLiteral("buzzerOff"));
    m_touchCalibration =
        checkBox(strings::ScreenTouchCalibration, QStringLiteral("touchCalibration"));
    m_bootPage = new QSpinBox;
    m_bootPage->setObjectName(QStringLiteral("bootPage"));
    m_bootPage->setRange(0, 0xFFFF);
    otherForm->addRow(m_buzzerOff);
    otherForm->addRow(m_touchCalibration);
    otherForm->addRow(translated(new QLabel, strings::ScreenBootPage), m_bootPage);

    auto* grid = new QGridLayout;
    grid->addWidget(serial, 0, 0, 2, 1);
    grid->addWidget(touch, 0, 1);
    grid->addWidget(memory, 1, 1);
    grid->addWidget(display, 2, 0);
    grid->addWidget(other, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(okCancel(this));

    for (QCheckBox* box : {m_crc, m_backlight})
        connect(box, &QCheckBox::toggled, this, &CDialogScreenConfig::updateEnabled);
    // Ctrl+F9 is the only way to open the advanced dialog; it has no visible button.
    auto* advanced = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9), this);
    connect(advanced, &QShortcut::activated, this, &CDialogScreenConfig::openAdvanced);

    // The lines read from the file are copied into the settings at once.
    rememberAdvancedLines();
    showConfig();
}

void CDialogScreenConfig::showConfig() {
    const ScreenConfig& c = m_config;
    // m_baudIndex keeps the last accepted combo position, so baudChosen() can return to it when
    // the custom dialog is cancelled.
    m_baudIndex = c.isCustomBaud() ? ScreenConfig::kCustomBaudIndex : c.r1;
    m_baud->setCurrentIndex(m_baudIndex);
    m_customRate->setText(c.isCustomBaud() ? QString::number(c.baudRate()) : QString());
    m_r5->setText(c.r5);
    m_r9->setText(c.r9);
    m_r3->setText(c.r3);
    m_ra->setText(c.ra);
    m_r6->setText(c.r6);
    m_r7->setText(c.r7);
    m_r8->setText(c.r8);
    m_period->button(c.periodIndex())->setChecked(true);
    m_variableInit->button(int(c.initialMemory()))->setChecked(true);
    m_autoUpload->setChecked(c.autoUpload());
    m_crc->setChecked(c.crcEnabled());
    m_backlight->setChecked(c.backlightControl());
    m_crcAnswer->setChecked(c.crcAnswer());
    m_buzzerOff->setChecked(c.buzzerOff());
    m_touchCalibration->setChecked(c.touchCalibration);
    m_bootPage->setValue(c.bootPage);
    updateEnabled();
}

ScreenConfig CDialogScreenConfig::config() const {
    ScreenConfig c = m_config;
    // R5 and R9 are kept only with a custom rate; a listed rate clears them.
    const bool custom = m_baud->currentIndex() == ScreenConfig::kCustomBaudIndex;
    c.r1 = custom ? ScreenConfig::kCustomBaudIndex : m_baud->currentIndex();
    c.r5 = custom ? m_r5->text() : QString();
    c.r9 = custom ? m_r9->text() : QString();
    c.r3 = m_r3->text();
    c.ra = m_ra->text();
    c.r6 = m_r6->text();
    c.r7 = m_r7->text();
    c.r8 = m_r8->text();
    // Bits the dialog does not show keep what the file said.
    c.setPeriodIndex(m_period->checkedId());
    // Id 1 is the "from file" choice; any other id, including -1 with nothing checked, clears the
    // bit.
    c.setR2(ScreenConfig::R2InitialMemory, m_variableInit->checkedId() == 1);
    c.setR2(ScreenConfig::R2AutoUpload, m_autoUpload->isChecked());
    c.setR2(ScreenConfig::R2Crc, m_crc->isChecked());
    c.setR2(ScreenConfig::R2Backlight, m_backlight->isChecked());
    c.setRc(ScreenConfig::RcCrcAnswer, m_crcAnswer->isChecked());
    c.setRc(ScreenConfig::RcBuzzerOff, m_buzzerOff->isChecked());
    c.touchCalibration = m_touchCalibration->isChecked();
    c.bootPage = m_bootPage->value();
    return c;
}

// A listed rate is taken at once. "Custom" opens the rate dialog on a copy of the current widget
// values. On OK, the R5/R9 it computed fill the fields; on Cancel, the combo goes back to the
// previous rate. Choosing "Custom" again reopens the dialog.
void CDialogScreenConfig::baudChosen(int index) {
    if (index != ScreenConfig::kCustomBaudIndex) {
        m_baudIndex = index;
        m_customRate->clear();
        updateEnabled();
        return;
    }
    ScreenConfig edited = config();
    CDialogCustomBaud dialog(edited, m_ui, this);
    if (dialog.exec() == QDialog::Accepted) {
        m_baudIndex = index;
        m_r5->setText(edited.r5);
        m_r9->setText(edited.r9);
        m_customRate->setText(QString::number(edited.baudRate()));
    } else {
        m_baud->setCurrentIndex(m_baudIndex);
    }
    updateEnabled();
}

// R5/R9 are editable only with a custom rate, the CRC answer only with CRC on, and R7/R8 only with
// backlight control.
void CDialogScreenConfig::updateEnabled() {
    const bool custom = m_baud->currentIndex() == ScreenConfig::kCustomBaudIndex;
    m_r5->setEnabled(custom);
    m_r9->setEnabled(custom);
    m_crcAnswer->setEnabled(m_crc->isChecked());
    m_r7->setEnabled(m_backlight->isChecked());
    m_r8->setEnabled(m_backlight->isChecked());
}

void CDialogScreenConfig::openAdvanced() {
    // The dialog edits m_config itself, so accepted lines take effect at once and are saved later
    // by config() on OK. They are also stored in the settings right away, even if the main dialog
    // is then cancelled.
    CDialogAdvancedConfig dialog(m_config, this);
    if (dialog.exec() == QDialog::Accepted)
        rememberAdvancedLines();
}

void CDialogScreenConfig::rememberAdvancedLines() {
    // Empty lines are skipped, so they never overwrite a stored value.
    if (!m_config.r30Line.isEmpty())
        m_settings.setValue(kAdvancedSection, QStringLiteral("m_R30"), m_config.r30Line);
    if (!m_config.frmDlyLine.isEmpty())
        m_settings.setValue(kAdvancedSection, QStringLiteral("m_FRM_DLY"), m_config.frmDlyLine);
}

void CDialogScreenConfig::accept() {
    const ScreenConfig edited = config();
    // A failed save keeps the dialog open and leaves m_config as it was; m_config takes the edits
    // only after the write succeeds.
    if (!edited.save(m_path)) {
        m_ui.message(strings::text(strings::ScreenConfigFailed), MessageIcon::Warning);
        return;
    }
    m_config = edited;
    QDialog::accept();
}

bool runScreenConfigDialog(QWidget* parent, CDemoDoc& doc, UiServices& ui,
                           SettingsStore& settings) {
    // The dialog works on CONFIG.txt in the project folder.
    CDialogScreenConfig dialog(doc.folderPath(QStringLiteral("CONFIG.txt")), ui, settings, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only after OK, so a cancelled dialog leaves the document untouched.
    doc.setModified(true);
    doc.readRegisters();
    return true;
}

} // namespace tavo
