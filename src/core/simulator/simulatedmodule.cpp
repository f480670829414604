/*
 * Plays a generated project as the display module would. load reads CONFIG.txt, the pictures in
 * IMAGE, the touch and variable sections of the combined file, and optionally the initial memory
 * image, then enters the boot page. The module keeps 256 byte registers, a 16-bit word memory and
 * curve channels that controls read and write through the methods here. Page, hold, cursor and
 * control timers all run on one SimulatedClock, and touches go to the control under the point.
 * Every state change emits changed for a repaint; painting draws the page picture, its controls,
 * the overlay, the held control's effect and the input text.
 */
#include "simulatedmodule.h"

#include "common/bytes.h"
#include "common/files.h"
#include "common/initialmemory.h"
#include "common/names.h"
#include "common/translations.h"
#include "compiler/combinedfile.h"
#include "compiler/touchrecordreader.h"
#include "compiler/variablerecordreader.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"
#include "resources/imagecodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace tavo {

namespace {

const QString kOutputFolder = QStringLiteral("NX_SET");
const QString kImageFolder = QStringLiteral("IMAGE");
const QString kAudioFolder = QStringLiteral("AUDIO");
const QString kConfigFile = QStringLiteral("CONFIG.txt");

// Decoded pictures kept for overlays and effects, in kilobytes.
constexpr int kPictureCacheKb = 64 * 1024;

// Only .jpg and .bmp files, in any case, become pages.
bool isPictureName(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("bmp");
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

// An invalid start time means the current time. Problems the icon code reports go through tell, so
// each text is reported once.
SimulatedModule::SimulatedModule(QDateTime start, QObject* parent)
    : QObject(parent), m_pictures(kPictureCacheKb),
      m_start(start.isValid() ? start : QDateTime::currentDateTime()) {
    for (auto& curve : m_curves)
        curve.assign(kSamples, 0);
    m_icons.setReporter([this](const QString& text) { tell(text); });
}

SimulatedModule::~SimulatedModule() = default;

// Both the output folder and the combined file are found regardless of case.
bool SimulatedModule::isGenerated(const QString& projectFolder) {
    const QString output = findIgnoringCase(QDir(projectFolder), kOutputFolder);
    return !output.isEmpty() && !findIgnoringCase(QDir(output), kCombinedFile).isEmpty();
}

int SimulatedModule::animationPeriod() const {
    // The animation period in milliseconds, picked by the configuration's period index.
    static constexpr int kPeriods[] = {200, 160, 120, 80};
    return kPeriods[m_config.periodIndex()];
}

// ---------------------------------------------------------------------------------------------
// Loading

void SimulatedModule::clear() {
    // Timer ids are never 0, so stopping an id that was already reset to 0 does nothing.
    for (int id : {m_repaintTimer, m_holdTimer, m_cursorTimer})
        m_clock.stop(id);
    for (int id : std::as_const(m_controlTimers))
        m_clock.stop(id);
    m_controlTimers.clear();
    m_repaintTimer = m_holdTimer = m_cursorTimer = 0;
    m_ticking = nullptr;
    m_problems.clear();
    // Forgetting the told texts lets the same problems be reported again after a reload.
    m_told.clear();
    m_registers.fill(0);
    std::fill(m_memory.begin(), m_memory.end(), 0);
    for (auto& curve : m_curves)
        std::fill(curve.begin(), curve.end(), 0);
    m_overlay.reset();
    m_input = nullptr;
    m_typed.clear();
    m_cursor = 0;
    m_cursorOn = true;
    m_pressed = false;
    m_held = {};
    m_holding = false;
    m_touching = nullptr;
    m_pages.clear();
    // The entries of m_pages hold raw pointers into the containers of m_doc.pages, so both lists
    // are cleared together.
    m_doc.pages.clear();
    m_page = -1;
    m_pagePicture = {};
    m_pictures.clear();
    m_fonts.clear();
    m_dzkFonts.clear();
}

void SimulatedModule::load(const QString& projectFolder, QSize resolution) {
    clear();
    m_folder = projectFolder;
    m_resolution = resolution;
    m_doc.projectFolder = projectFolder;
    m_doc.screenWidth = resolution.width();
    m_doc.screenHeight = resolution.height();
    m_outputDir = findIgnoringCase(QDir(projectFolder), kOutputFolder);
    // With no NX_SET folder, the expected path is still kept, so the messages below name it.
    if (m_outputDir.isEmpty())
        m_outputDir = QDir(projectFolder).filePath(kOutputFolder);
    m_icons.setFolder(m_outputDir);

    // The configuration has to be read before the repaint timer takes animationPeriod and before
    // the boot page is chosen.
    readConfiguration();
    readPages();

    // The combined file is split in memory: the generated files are only read.
    ConfigSections sections;
    const QString combined = findIgnoringCase(QDir(m_outputDir), kCombinedFile);
    QString error;
    if (combined.isEmpty()) {
        m_problems << strings::text(strings::SimulatedNoTouchFile)
                          .arg(native(QDir(m_outputDir).filePath(kCombinedFile)));
    } else if (!decodeFile(combined, &error,
                           [&](const QByteArray& bytes) { sections = splitCombinedFile(bytes); })) {
        m_problems << strings::text(strings::SimulatedNoControls).arg(error);
    }

    if (!sections.touch.isEmpty()) {
        QString touchError;
        // The last two bytes of the touch section, or fewer for a shorter section, are left out of
        // the records.
        if (!readTouchRecords(sections.touch.chopped(std::min<qsizetype>(2, sections.touch.size())),
                              m_doc, nullptr, &touchError))
            m_problems << QStringLiteral("%1: %2").arg(native(combined), touchError);
    }

    // The whole 128 KB image of 22.bin is the variable memory at start, word 0xFFFF included.
    QByteArray initial(InitialMemory::kSize, '\0');
    // Without the configuration's initial-memory setting, the memory starts at zero.
    if (m_config.initialMemory()) {
        const QString copy = findIgnoringCase(QDir(m_outputDir), kInitialValueCopy);
        QByteArray bytes;
        if (copy.isEmpty()) {
            m_problems << strings::text(strings::SimulatedNoVariableFile)
                              .arg(native(QDir(m_outputDir).filePath(kInitialValueCopy)));
        } else if (!readWholeFile(copy, &bytes, &error)) {
            m_problems << strings::text(strings::SimulatedVariablesAtZero).arg(error);
        } else {
            // A short image is reported but still used; the words it does not reach stay zero.
            if (bytes.size() < InitialMemory::kSize)
                m_problems << strings::text(strings::SimulatedShortMemory)
                                  .arg(native(copy))
                                  .arg(bytes.size())
                                  .arg(InitialMemory::kSize);
            // Copies at most kSize bytes, so a longer file is cut to size.
            initial.replace(0, std::min(bytes.size(), initial.size()),
                            bytes.left(InitialMemory::kSize));
        }
    }
    // Words are big-endian: bytes 0x12 then 0x34 give word 0x1234.
    for (qsizetype i = 0; i < kWords; ++i)
        m_memory[size_t(i)] =
            std::uint16_t((std::uint8_t(initial[2 * i]) << 8) | std::uint8_t(initial[2 * i + 1]));

    if (!sections.variables.isEmpty())
        readVariableRecords(sections.variables, m_doc, &initial, nullptr);

    // Emits changed every animation period, so animated controls are repainted even when nothing
    // else changes.
    m_repaintTimer = m_clock.start(animationPeriod(), [this] { emit changed(); });
    const int boot = m_config.bootPage;
    // The boot page must be one of the pictures found in IMAGE. Otherwise no page is entered, and
    // the current page stays -1.
    if (findPage(boot))
        enterPage(boot);
    else
        m_problems << strings::text(strings::SimulatedNoBootPage)
                          .arg(native(QDir(m_folder).filePath(kImageFolder)))
                          .arg(boot)
                          .arg(kConfigFile);
    emit loaded();
    emit changed();
}

void SimulatedModule::readConfiguration() {
    const QString path = findIgnoringCase(QDir(m_outputDir), kConfigFile);
    // A missing or unloadable file gives the default configuration and one problem.
    std::optional<ScreenConfig> config = path.isEmpty() ? std::nullopt : ScreenConfig::load(path);
    if (!config)
        m_problems << strings::text(strings::SimulatedDefaultRegisters)
                          .arg(native(QDir(m_outputDir).filePath(kConfigFile)));
    m_config = config.value_or(ScreenConfig());
}

void SimulatedModule::readPages() {
    const QString image = findIgnoringCase(QDir(m_folder), kImageFolder);
    QStringList names;
    if (!image.isEmpty())
        for (const QString& name : QDir(image).entryList(QDir::Files, QDir::Name))
            if (isPictureName(name))
                names << name;
    if (names.isEmpty())
        m_problems << strings::text(strings::SimulatedNoPictures)
                          .arg(native(QDir(m_folder).filePath(kImageFolder)));
    // The stable sort keeps entryList's name order among pictures with equal leading numbers.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return leadingDecimal(a) < leadingDecimal(b);
    });
    for (const QString& name : names) {
        CObPicName& page = m_doc.addPage(name, leadingNumber(name));
        // The controls pointer points into the page that m_doc owns.
        m_pages.push_back({QDir(image).filePath(name), page.pictureNumber, page.container.get()});
    }
}

// Each distinct text is emitted once until clear(). The method is const so that the painting and
// lookup paths can report too.
void SimulatedModule::tell(const QString& text) const {
    if (m_told.contains(text))
        return;
    m_told << text;
    emit const_cast<SimulatedModule*>(this)->problem(text);
}

// ---------------------------------------------------------------------------------------------
// Registers, memory, curves

void SimulatedModule::writeRegisters(int address, const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    // Addresses wrap within the 256 registers: 3 bytes at 0xFE write 0xFE, 0xFF and 0x00.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        m_registers[size_t((address + i) & 0xFF)] = std::uint8_t(bytes[i]);
    const int start = address & 0xFF;
    // Only the start address triggers an action. A write starting at 0x03 shows the page at the
    // position held in registers 3 and 4: bytes 0x00 0x02 show the third page in number order. A
    // write that starts at 0x02 switches nothing.
    if (start == 0x03) {
        showPageAt(m_registers[0x03] * 256 + m_registers[0x04]);
    } else if (start == 0xEB) {
        // Value 0x55 clears every channel, and 0x56 to 0x5D clear channels 0 to 7.
        const int value = m_registers[0xEB];
        if (value == 0x55)
            for (int channel = 0; channel < kChannels; ++channel)
                clearCurve(channel);
        else if (value >= 0x56 && value <= 0x5D)
            clearCurve(value - 0x56);
    }
}

void SimulatedModule::setPageRegisters(int pageNumber) {
    m_registers[0x03] = std::uint8_t(pageNumber >> 8);
    m_registers[0x04] = std::uint8_t(pageNumber);
}

void SimulatedModule::writeMemory(int address, const QList<std::uint16_t>& words) {
    // Words past the end of memory are dropped: 5 words at kWords − 2 write 2.
    const qsizetype count = std::min<qsizetype>(words.size(), std::max(0, kWords - address));
    for (qsizetype i = 0; i < count; ++i)
        m_memory[size_t(address + i)] = words[i];
}

void SimulatedModule::writeWords(int address, const QList<std::uint16_t>& words) {
    if (address < 0 || address >= kWords)
        return;
    writeMemory(address, words);
    // Writes are reported as uploads only while a control's touch callback runs and the
    // configuration enables auto upload.
    if (!m_touching || !m_config.autoUpload())
        return;
    // Controls whose key value has the high byte 0xFD keep their data to themselves; an input
    // control that takes the keys of a Button decides for the Button.
    const CDiagramEntity* source = m_input ? m_input : m_touching;
    if (((source->keyCode >> 8) & 0xFF) == 0xFD)
        return;
    const QList<std::uint16_t> uploaded =
        words.first(std::min<qsizetype>(words.size(), kWords - address));
    // Remembered until the outermost touch callback ends, so reportWords does not report the same
    // write a second time.
    m_uploads.append({address, uploaded});
    emit variablesUploaded(address, uploaded);
}

void SimulatedModule::reportWords(int address, const QList<std::uint16_t>& words) {
    // An identical address and word list already uploaded in the current touch is not emitted
    // again.
    if (!m_uploads.contains(QPair<int, QList<std::uint16_t>>(address, words)))
        emit variablesUploaded(address, words);
}

void SimulatedModule::appendSamples(int channel, const QList<std::uint16_t>& samples) {
    if (channel < 0 || channel >= kChannels || samples.isEmpty())
        return;
    std::vector<std::uint16_t>& curve = m_curves[size_t(channel)];
    // The curve shifts left by the number of new samples, and those samples fill the end. Of more
    // than kSamples new samples, only the newest kSamples are kept.
    const qsizetype taken = std::min<qsizetype>(samples.size(), kSamples);
    std::move(curve.begin() + taken, curve.end(), curve.begin());
    std::copy(samples.end() - taken, samples.end(), curve.end() - taken);
}

void SimulatedModule::clearCurve(int channel) {
    if (channel >= 0 && channel < kChannels)
        std::fill(m_curves[size_t(channel)].begin(), m_curves[size_t(channel)].end(), 0);
}

QList<std::uint16_t> SimulatedModule::curveSamples(int channel) const {
    if (channel < 0 || channel >= kChannels)
        return {};
    return QList<std::uint16_t>(m_curves[size_t(channel)].begin(), m_curves[size_t(channel)].end());
}

// ---------------------------------------------------------------------------------------------
// Pages

QList<int> SimulatedModule::pageNumbers() const {
    QList<int> numbers;
    for (const Page& page : m_pages)
        numbers << page.number;
    return numbers;
}

const SimulatedModule::Page* SimulatedModule::findPage(int number) const {
    for (const Page& page : m_pages)
        if (page.number == number)
            return &page;
    return nullptr;
}

bool SimulatedModule::hasPage(int pageNumber) const {
    return findPage(pageNumber) != nullptr;
}

CDiagramEntityContainer* SimulatedModule::pageControls(int pageNumber) const {
    const Page* page = findPage(pageNumber);
    return page ? page->controls : nullptr;
}

// position is an index into m_pages in number order, not a page number. The registers already hold
// the value that led here, so they are not written.
bool SimulatedModule::showPageAt(int position) {
    if (position < 0 || position >= int(m_pages.size()))
        return false;
    enterPage(m_pages[size_t(position)].number);
    return true;
}

bool SimulatedModule::showPage(int pageNumber) {
    if (!hasPage(pageNumber))
        return false;
    // The module keeps the page it switched to in its registers.
    setPageRegisters(pageNumber);
    enterPage(pageNumber);
    return true;
}

QImage SimulatedModule::picture(int pageNumber) const {
    // Cached by page number. A copy of the cached image is returned.
    if (const QImage* cached = m_pictures.object(pageNumber))
        return *cached;
    const Page* page = findPage(pageNumber);
    if (!page)
        return {};
    QString error;
    std::optional<Picture> loaded = Picture::load(page->file, &error);
    if (!loaded) {
        // A failed load is not cached, so the next call tries again; the problem is told only
        // once.
        tell(error.isEmpty() ? strings::text(strings::SimulatedUnreadable).arg(native(page->file))
                             : error);
        return {};
    }
    QImage image = loaded->image().convertToFormat(QImage::Format_RGB32);
    // Pictures of another size are stretched to the module's screen.
    if (m_resolution.isValid() && image.size() != m_resolution)
        image = image.scaled(m_resolution, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The cache owns the new image, and its cost is rounded up to whole kilobytes plus one.
    m_pictures.insert(pageNumber, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
    return image;
}

void SimulatedModule::enterPage(int number) {
    // Timers of the old page stop before the new page's timers start.
    stopPageTimers();
    m_page = number;
    m_pagePicture = picture(number);
    // A keyboard or menu belongs to the page it was opened on.
    m_overlay.reset();
    setActiveInput(nullptr);
    m_typed.clear();
    m_cursor = 0;
    // The hold ends with the page change; m_held is cleared before endHold runs.
    if (m_held.control) {
        m_held = {};
        endHold();
    }
    startPageTimers();
    emit pageShown(number);
    emit changed();
}

void SimulatedModule::stopPageTimers() {
    for (auto it = m_controlTimers.begin(); it != m_controlTimers.end();) {
        // The control whose tick is running keeps its entry, so its callback can still take and
        // stop its own timer from its return value.
        if (it.key() == m_ticking) {
            ++it;
            continue;
        }
        m_clock.stop(it.value());
        it = m_controlTimers.erase(it);
    }
}

void SimulatedModule::startPageTimers() {
    CDiagramEntityContainer* controls = pageControls(m_page);
    if (!controls)
        return;
    for (int i = 0; CDiagramEntity* control = controls->GetAt(i); ++i) {
        // The ticking control is skipped so that it does not get a second timer.
        if (control == m_ticking)
            continue;
        control->OnPreviewPageShown(*this);
        // A period of 0 or less means the control needs no timer.
        const int period = control->PreviewTimerPeriod(animationPeriod());
        if (period <= 0)
            continue;
        m_controlTimers.insert(control, m_clock.start(period, [this, control] {
            m_ticking = control;
            // m_ticking marks the control during its tick, so a page change made from inside the
            // tick leaves its timer to this callback. A false result stops and removes the timer.
            const bool again = control->OnPreviewTimer(*this);
            m_ticking = nullptr;
            if (!again)
                m_clock.stop(m_controlTimers.take(control));
            emit changed();
        }));
    }
}

// ---------------------------------------------------------------------------------------------
// Touches

SimulatedModule::Hit SimulatedModule::hitAt(QPoint point) const {
    // Returns the first control in container order that is not a variable, contains the point and
    // lies wholly inside the area; controls reaching outside the area are not hit.
    auto first = [](const CDiagramEntityContainer* controls, QPoint at, const QRect& within) {
        if (controls)
            for (int i = 0; CDiagramEntity* control = controls->GetAt(i); ++i)
                if (!control->isVariable() && control->GetBounds().contains(at) &&
                    within.contains(control->GetBounds()))
                    return control;
        return static_cast<CDiagramEntity*>(nullptr);
    };
    // An open keyboard or menu covers its area; the Buttons of its page inside the area act
    // there, displaced to where the area is shown.
    if (m_overlay && QRect(m_overlay->position, m_overlay->area.size()).contains(point)) {
        const QPoint offset = m_overlay->offset();
        // The point minus the offset gives the position on the overlay's page.
        return {first(pageControls(m_overlay->page), point - offset, m_overlay->area), offset};
    }
    return {first(pageControls(m_page), point, QRect(QPoint(0, 0), m_resolution)), {}};
}

CDiagramEntity* SimulatedModule::touchControlAt(QPoint point) const {
    return hitAt(point).control;
}

void SimulatedModule::callControl(CDiagramEntity* control, PreviewPress press, QPoint point) {
    // Calls can nest; the outer control is restored afterwards. The upload record is emptied only
    // when the outermost call begins.
    CDiagramEntity* const outer = m_touching;
    m_touching = control;
    if (!outer)
        m_uploads.clear();
    control->OnPreviewPress(press, point, *this);
    m_touching = outer;
    emit changed();
}

void SimulatedModule::press(QPoint point) {
    // A second press without a release first releases at the new point.
    if (m_pressed)
        release(point);
    m_pressed = true;
    m_lastPoint = point;
    const Hit hit = hitAt(point);
    // A press on no control still counts as pressed, so a later release only repaints.
    if (!hit.control)
        return;
    m_held = hit;
    m_holding = true;
    callControl(hit.control, PreviewPress::Press, point - hit.offset);
    // Every control sees the ticks of the hold timer; those that do not repeat ignore them,
    // and a control that must not repeat ends the hold at its press.
    if (m_holding && m_held.control == hit.control)
        m_holdTimer = m_clock.start(kHoldFirstMs, kHoldRepeatMs, [this] { holdTick(); });
    // The beep sounds only when a control was hit.
    emit beep();
    emit changed();
}

void SimulatedModule::holdTick() {
    // A tick that comes after the hold ended, or with no held control, stops the timer.
    if (!m_pressed || !m_holding || !m_held.control) {
        endHold();
        return;
    }
    callControl(m_held.control, PreviewPress::Hold, m_lastPoint - m_held.offset);
}

void SimulatedModule::move(QPoint point) {
    m_lastPoint = point;
    if (!m_pressed || !m_held.control)
        return;
    // Moves are passed on only inside the held control's displaced bounds. Leaving the bounds does
    // not end the hold.
    if (m_held.control->GetBounds().translated(m_held.offset).contains(point))
        callControl(m_held.control, PreviewPress::Move, point - m_held.offset);
}

void SimulatedModule::release(QPoint point) {
    if (!m_pressed)
        return;
    m_pressed = false;
    endHold();
    const Hit held = m_held;
    m_held = {};
    // A release outside the control's bounds still ends the touch, but the control is not told of
    // it.
    if (held.control && held.control->GetBounds().translated(held.offset).contains(point))
        callControl(held.control, PreviewPress::Release, point - held.offset);
    emit changed();
}

void SimulatedModule::endHold() {
    m_holding = false;
    // Stopping timer id 0 does nothing.
    m_clock.stop(m_holdTimer);
    m_holdTimer = 0;
}

// ---------------------------------------------------------------------------------------------
// What the controls use

void SimulatedModule::playAudio(int audioNumber) {
    // Takes the first file, in name order, whose leading number matches. Without one, the missing
    // sound is told once.
    const QString folder = findIgnoringCase(QDir(m_folder), kAudioFolder);
    if (!folder.isEmpty())
        for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
            if (leadingNumber(name) == audioNumber) {
                emit soundRequested(QDir(folder).filePath(name));
                return;
            }
    tell(strings::text(strings::SimulatedNoSound)
             .arg(audioNumber)
             .arg(native(QDir(m_folder).filePath(kAudioFolder))));
}

void SimulatedModule::openOverlay(int pageNumber, const QRect& area, QPoint position) {
    // A new overlay replaces any open one. hitAt and paint both use it.
    m_overlay = Overlay{pageNumber, area, position};
    emit changed();
}

void SimulatedModule::closeOverlay() {
    m_overlay.reset();
    emit changed();
}

void SimulatedModule::setActiveInput(CDiagramEntity* control) {
    m_input = control;
    m_cursorOn = true;
    m_clock.stop(m_cursorTimer);
    m_cursorTimer = 0;
    // The cursor shows at once and blinks from the start. A null control stops the blinking.
    if (control)
        m_cursorTimer = m_clock.start(kCursorPeriodMs, [this] {
            m_cursorOn = !m_cursorOn;
            emit changed();
        });
}

void SimulatedModule::setTypedText(const QByteArray& text, int cursor) {
    m_typed = text;
    // The cursor is kept between 0 and the text length.
    m_cursor = std::clamp(cursor, 0, int(text.size()));
    emit changed();
}

const AsciiFont& SimulatedModule::asciiFont(int fontNumber) const {
    // Fonts are loaded on first use and cached by number, the built-in fallback included.
    auto found = m_fonts.find(fontNumber);
    if (found == m_fonts.end())
        found =
            m_fonts
                .emplace(fontNumber,
                         AsciiFont::fromFileOrBuiltIn(findFontFile(QDir(m_outputDir), fontNumber)))
                .first;
    return found->second;
}

const DzkFont& SimulatedModule::dzkFont(int fontNumber) const {
    auto found = m_dzkFonts.find(fontNumber);
    if (found == m_dzkFonts.end()) {
        // Only a numbered double-byte library counts; the ASCII fallback holds no such glyphs.
        QByteArray data;
        const QString path = findFontFile(QDir(m_outputDir), fontNumber);
        QFile file(path);
        // Only a file ending in .dzk is read. Otherwise an empty font is cached, so the lookup is
        // not repeated.
        if (path.endsWith(QStringLiteral(".dzk"), Qt::CaseInsensitive) &&
            file.open(QIODevice::ReadOnly))
            data = file.readAll();
        found = m_dzkFonts.emplace(fontNumber, DzkFont(std::move(data))).first;
    }
    return found->second;
}

QDateTime SimulatedModule::now() const {
    // The simulated clock's milliseconds are added to the start time.
    return m_start.addMSecs(m_clock.now());
}

void SimulatedModule::setClock(const QDateTime& time) {
    // Moves the start back by the elapsed simulated time, so now() answers this time at once and
    // keeps running from it.
    m_start = time.addMSecs(-m_clock.now());
    emit changed();
}

// ---------------------------------------------------------------------------------------------
// Painting

void SimulatedModule::paintArea(QPainter& painter, int pageNumber, const QRect& area,
                                QPoint at) const {
    const QImage source = picture(pageNumber);
    // Draws the given area of a page picture with its top left corner at the given point.
    if (!source.isNull())
        painter.drawImage(at, source, area);
}

void SimulatedModule::paint(QPainter& painter) const {
    const QRect screen(QPoint(0, 0), m_resolution);
    painter.save();
    painter.setClipRect(screen);
    painter.fillRect(screen, Qt::black);
    // With no page entered, the screen stays black. Values are painted for every control before
    // any control's extras, so the extras lie on top.
    if (const CDiagramEntityContainer* controls = pageControls(m_page)) {
        if (!m_pagePicture.isNull())
            painter.drawImage(0, 0, m_pagePicture);
        for (int i = 0; const CDiagramEntity* control = controls->GetAt(i); ++i)
            control->PaintWithValues(painter, 1.0, *this);
        for (int i = 0; const CDiagramEntity* control = controls->GetAt(i); ++i)
            control->PaintPreviewExtra(painter, *this);
    }
    if (m_overlay)
        paintArea(painter, m_overlay->page, m_overlay->area, m_overlay->position);
    // While a held control names an existing effect page, that page's picture is drawn over the
    // control where it is shown.
    if (m_held.control && hasPage(m_held.control->effectPage)) {
        const QRect area = m_held.control->GetBounds();
        paintArea(painter, m_held.control->effectPage, area, area.topLeft() + m_held.offset);
    }
    // The input text is drawn last, over every overlay and effect.
    if (m_input)
        m_input->PaintPreviewText(painter, *this);
    painter.restore();
}

QImage SimulatedModule::screenshot() const {
    // Without a valid resolution, the screenshot is a 1×1 image.
    QImage image(m_resolution.isValid() ? m_resolution : QSize(1, 1), QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter);
    return image;
}

} // namespace tavo
