/*
 * Reads a line-based test script into steps and plays them against the simulated module and its
 * link. parseScript drops # comments and blank lines, matches each line's first word against the
 * keyword table and lets readArguments check and store the arguments. The first bad line discards
 * every step and reports its line and reason. ScriptRunner then runs the steps in order: touches
 * go to the module, frames to the link as if they had arrived, and waits to the replaceable wait
 * function. Expectations check the module's page, its variable memory, or the bytes the link sent.
 * The first failing step ends the run, and afterStep, when set, runs after each step.
 */
#include "simulatorscript.h"

#include "device/hextext.h"
#include "resources/imagecodec.h"
#include "simulatedmodule.h"
#include "simulatorlink.h"

#include <QRegularExpression>

namespace tavo {

namespace {

using Kind = ScriptStep::Kind;

struct Keyword {
    const char* name;
    Kind kind;
};
// Keywords are compared after lowercasing, by a linear search that takes the first match.
const Keyword kKeywords[] = {
    {"touch", Kind::Touch},
    {"press", Kind::Press},
    {"move", Kind::Move},
    {"release", Kind::Release},
    {"wait", Kind::Wait},
    {"frame", Kind::Frame},
    {"expect-page", Kind::ExpectPage},
    {"expect-vp", Kind::ExpectVp},
    {"wait-vp", Kind::WaitVp},
    {"expect-tx", Kind::ExpectTx},
    {"screenshot", Kind::Screenshot},
};

std::optional<qint64> decimal(const QString& text, qint64 max) {
    // One to ten digits with no sign or spaces; ten digits stay well inside qint64, so toLongLong
    // cannot overflow.
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,10}$"));
    if (!kDigits.match(text).hasMatch())
        return std::nullopt;
    const qint64 value = text.toLongLong();
    // Values above max are refused, for example "65536" when max is 0xFFFF.
    return value <= max ? std::optional(value) : std::nullopt;
}

// One to four hexadecimal digits, "0x" allowed in front.
std::optional<std::uint16_t> hexWord(QString text) {
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    // At most four digits are allowed after the optional prefix, and readHexNumber is given 0xFFFF
    // as its limit.
    const std::optional<unsigned> value =
        text.size() <= 4 ? readHexNumber(text, 0xFFFF) : std::nullopt;
    // Text that is blank once the prefix is removed is refused.
    if (!value || text.trimmed().isEmpty())
        return std::nullopt;
    return std::uint16_t(*value);
}

QString hexWord4(unsigned value) {
    // Pads to four uppercase digits, so 0x1a becomes "001A".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// Reads the arguments of one line into step; the reason when they do not fit its keyword.
QString readArguments(ScriptStep& step, const QString& keyword, const QStringList& args) {
    // Gives an empty string when the argument count matches, and the reason otherwise.
    auto count = [&](int expected) {
        return args.size() == expected ? QString()
                                       : QStringLiteral("%1 takes %2 argument(s), not %3")
                                             .arg(keyword)
                                             .arg(expected)
                                             .arg(args.size());
    };
    switch (step.kind) {
    case Kind::Touch:
    case Kind::Press:
    case Kind::Move: {
        if (QString problem = count(2); !problem.isEmpty())
            return problem;
        // Coordinates may be 0 to 65535 and are not checked against the screen size.
        const auto x = decimal(args[0], 0xFFFF), y = decimal(args[1], 0xFFFF);
        if (!x || !y)
            return QStringLiteral("%1 takes the pixel X Y as whole numbers from 0, not \"%2 %3\"")
                .arg(keyword, args[0], args[1]);
        step.point = QPoint(int(*x), int(*y));
        return {};
    }
    case Kind::Release:
        return count(0);
    case Kind::Wait: {
        if (QString problem = count(1); !problem.isEmpty())
            return problem;
        // Waits may be at most 24 hours, that is 86400000 ms.
        const auto ms = decimal(args[0], 24LL * 3600 * 1000);
        if (!ms)
            return QStringLiteral("wait takes milliseconds as a whole number, not \"%1\"")
                .arg(args[0]);
        step.ms = *ms;
        return {};
    }
    case Kind::ExpectPage: {
        if (QString problem = count(1); !problem.isEmpty())
            return problem;
        const auto page = decimal(args[0], 0xFFFF);
        if (!page)
            return QStringLiteral("expect-page takes a page number from 0 to 65535, not \"%1\"")
                .arg(args[0]);
        step.number = int(*page);
        return {};
    }
    case Kind::WaitVp:
    case Kind::ExpectVp: {
        const bool waits = step.kind == Kind::WaitVp;
        if (args.size() < (waits ? 3 : 2))
            return QStringLiteral("%1 takes %2an address and at least one word")
                .arg(keyword, waits ? QStringLiteral("milliseconds, ") : QString());
        QStringList words = args;
        if (waits) {
            // The milliseconds are taken off the front, so index 0 of what remains is always the
            // address.
            const auto ms = decimal(words.takeFirst(), 24LL * 3600 * 1000);
            if (!ms)
                return QStringLiteral("wait-vp takes milliseconds as a whole number first");
            step.ms = *ms;
        }
        for (qsizetype i = 0; i < words.size(); ++i) {
            const auto value = hexWord(words[i]);
            if (!value)
                return QStringLiteral("%1 takes hexadecimal numbers of up to four digits, "
                                      "not \"%2\"")
                    .arg(keyword, words[i]);
            // The first number is the address and the rest are the expected words. For example,
            // "expect-vp 1000 0001 0002" gives address 0x1000 and words {1, 2}.
            if (i == 0)
                step.number = *value;
            else
                step.words << *value;
        }
        return {};
    }
    case Kind::Frame:
    case Kind::ExpectTx: {
        // Arguments are joined without a separator, so "A5 5A 03" and "A55A03" read the same. The
        // text must read completely and give at least one byte.
        const HexText hex = readHexText(args.join(QString()));
        if (!hex.complete || hex.bytes.isEmpty())
            return QStringLiteral("%1 takes bytes in hexadecimal, not \"%2\"")
                .arg(keyword, args.join(u' '));
        step.bytes = hex.bytes;
        return {};
    }
    case Kind::Screenshot:
        if (args.isEmpty())
            return QStringLiteral("screenshot takes the name of a PNG file");
        // The rest of the line is the file name. Runs of whitespace in it become single spaces
        // because the line was split on \s+.
        step.file = args.join(u' ');
        if (!step.file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return QStringLiteral("screenshot writes PNG files: \"%1\" does not end in .png")
                .arg(step.file);
        return {};
    }
    return {};
}

} // namespace

ParsedScript parseScript(const QByteArray& text) {
    ParsedScript parsed;
    // A '\r' before the '\n' is removed later by trimmed().
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = QString::fromUtf8(lines[i]);
        // A '#' anywhere starts a comment, so no argument, file names included, can contain one.
        if (const qsizetype hash = line.indexOf(u'#'); hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        // Only the keyword is lowercased; the arguments keep their case.
        const QString keyword = words.takeFirst().toLower();
        ScriptStep step;
        step.line = int(i + 1);
        step.text = line;
        // The unknown-step reason stays unless a keyword matches, in which case readArguments
        // replaces it.
        QString problem = QStringLiteral("unknown step \"%1\"").arg(keyword);
        for (const Keyword& known : kKeywords)
            if (keyword == QLatin1String(known.name)) {
                step.kind = known.kind;
                problem = readArguments(step, keyword, words);
                break;
            }
        if (!problem.isEmpty()) {
            // An error leaves no steps, so a faulty script runs nothing at all.
            parsed.steps.clear();
            parsed.errorLine = step.line;
            parsed.error = problem;
            return parsed;
        }
        parsed.steps << step;
    }
    return parsed;
}

ScriptRunner::ScriptRunner(SimulatedModule& module, SimulatorLink& link)
    : wait([&module](qint64 ms) { module.advance(ms); }), m_module(module), m_link(link) {
    // Only sent frames are kept, and only while fewer are held than there are expect-tx steps
    // left, so output the script never checks does not pile up.
    QObject::connect(&link, &SimulatorLink::logged, &link,
                     [this](LinkLog kind, const QByteArray& bytes) {
                         if (kind == LinkLog::Sent && m_sent.size() < m_expectationsLeft)
                             m_sent << bytes;
                     });
}

ScriptOutcome ScriptRunner::run(const QList<ScriptStep>& steps) {
    // Counted again at each run, which caps how many sent frames are captured.
    m_expectationsLeft = std::count_if(steps.begin(), steps.end(), [](const ScriptStep& step) {
        return step.kind == Kind::ExpectTx;
    });
    for (const ScriptStep& step : steps) {
        ScriptOutcome outcome = runStep(step);
        // afterStep also runs after a failing step, before the outcome is returned.
        if (afterStep)
            afterStep();
        if (!outcome.passed) {
            outcome.line = step.line;
            return outcome;
        }
    }
    return {};
}

QString ScriptRunner::wordsDiffer(const ScriptStep& step) const {
    QStringList expected, seen;
    bool equal = true;
    for (qsizetype i = 0; i < step.words.size(); ++i) {
        const int address = step.number + int(i);
        // An address past 0xFFFF shows as 0000 and always counts as a mismatch, so expect-vp FFFF
        // 1 2 fails.
        const unsigned value = address <= 0xFFFF ? m_module.word(address) : 0;
        expected << hexWord4(step.words[i]);
        seen << hexWord4(value);
        equal = equal && value == step.words[i] && address <= 0xFFFF;
    }
    if (equal)
        return {};
    // The message lists the whole expected block and the whole seen block, not just the first word
    // that differs.
    return QStringLiteral("expected %1, seen %2 at %3")
        .arg(expected.join(u' '), seen.join(u' '), hexWord4(step.number));
}

ScriptOutcome ScriptRunner::runStep(const ScriptStep& step) {
    auto failed = [&step](const QString& message) {
        return ScriptOutcome{false, step.line, QStringLiteral("%1: %2").arg(step.text, message)};
    };
    switch (step.kind) {
    case Kind::Touch:
        // The press and the release come with no simulated time between them, so hold timers never
        // fire.
        m_module.press(step.point);
        m_module.release(step.point);
        break;
    case Kind::Press:
        m_module.press(step.point);
        break;
    case Kind::Move:
        m_module.move(step.point);
        break;
    case Kind::Release:
        // Releases where the pointer was last pressed or moved.
        m_module.release(m_module.pointer());
        break;
    case Kind::Wait:
        wait(step.ms);
        break;
    case Kind::Frame:
        // The bytes go through the decoder as if they had come from the port, so their answers are
        // logged and captured for expect-tx.
        m_link.receive(step.bytes);
        break;
    case Kind::ExpectPage:
        if (m_module.currentPage() != step.number)
            return failed(m_module.currentPage() < 0
                              ? QStringLiteral("expected page %1, seen no page").arg(step.number)
                              : QStringLiteral("expected page %1, seen page %2")
                                    .arg(step.number)
                                    .arg(m_module.currentPage()));
        break;
    case Kind::ExpectVp:
        if (const QString differ = wordsDiffer(step); !differ.isEmpty())
            return failed(differ);
        break;
    case Kind::WaitVp: {
        // Waits in short slices so that a host on the port is served in between.
        constexpr qint64 kSliceMs = 20;
        // Memory is checked before each slice and the wait stops early on a match. With 50 ms the
        // slices are 20, 20 and 10; with 0 ms nothing is waited and memory is only checked.
        for (qint64 waited = 0; !wordsDiffer(step).isEmpty() && waited < step.ms;
             waited += kSliceMs) {
            wait(std::min(kSliceMs, step.ms - waited));
            if (afterStep)
                afterStep();
        }
        if (const QString differ = wordsDiffer(step); !differ.isEmpty())
            return failed(QStringLiteral("%1 after %2 ms").arg(differ).arg(step.ms));
        break;
    }
    case Kind::ExpectTx: {
        // Sent frames are matched first in, first out: each expect-tx takes the oldest captured
        // frame, whether or not it matches.
        --m_expectationsLeft;
        if (m_sent.isEmpty())
            return failed(
                QStringLiteral("expected %1, seen nothing sent").arg(toHexPairs(step.bytes)));
        const QByteArray sent = m_sent.takeFirst();
        if (sent != step.bytes)
            return failed(QStringLiteral("expected %1, seen %2")
                              .arg(toHexPairs(step.bytes), toHexPairs(sent)));
        break;
    }
    case Kind::Screenshot: {
        QString error;
        // A failed save reports the error text from the picture writer.
        if (!Picture(m_module.screenshot()).saveInOwnFormat(step.file, &error))
            return failed(error);
        break;
    }
    }
    return {};
}

} // namespace tavo
