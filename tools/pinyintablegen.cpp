// Builds the pinyin table of the GBK input's preview at build time from a Rime pinyin
// dictionary (lines "character<TAB>syllable<TAB>weight" after the "..." that ends its header).
//
// The table starts with one 16-byte index record per syllable, in alphabetical order, then a
// group "bd" of full-width punctuation, then an end record:
//   bytes 0-6   the syllable in lower-case ASCII, zero-padded (end record: 1F 1F 1F 1F 1F 1F 7F)
//   bytes 7-8   where its candidates start, counted in two-byte characters from the table's
//               start, most significant byte first (end record: FFFF)
//   bytes 9-10  the length of its candidate list in bytes (end record: FFFF)
//   bytes 11-15 the marker "KEPL1"
// The candidate lists follow from byte 0x2000 on: two-byte GBK codes, most frequent first.
// Characters that do not encode as two GBK bytes are left out, and so are syllables left
// without any.

#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRecordSize = 16;
constexpr int kListsStart = 0x2000;
constexpr int kSyllableBytes = 7;
const char kMarker[] = "KEPL1";

struct Candidate {
    QByteArray gbk;
    long long weight = 0;
};

void appendWord(QByteArray& out, int value) {
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

QByteArray record(const QByteArray& syllable, int start, int length) {
    QByteArray r = syllable.left(kSyllableBytes);
    r.append(kSyllableBytes - r.size(), '\0');
    appendWord(r, start);
    appendWord(r, length);
    r += kMarker;
    return r;
}

// The two GBK bytes of a character; empty when it has none.
QByteArray gbkOf(const QString& character) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(character);
    if (encoder.hasError() || bytes.size() != 2 || uchar(bytes[0]) < 0x81)
        return {};
    // A character the encoder replaced would not come back.
    QStringDecoder decoder("GBK");
    const QString back = decoder.decode(bytes);
    return back == character ? bytes : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pinyintablegen pinyin_simp.dict.yaml OUT\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "pinyintablegen: cannot read %s\n", argv[1]);
        return 1;
    }

    // Each syllable's characters with the highest weight any of their lines gives.
    QMap<QByteArray, QHash<QString, Candidate>> syllables;
    static const QRegularExpression syllablePattern(QStringLiteral("^[a-z]{1,7}$"));
    bool inBody = false;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (!inBody) {
            inBody = line == QLatin1String("...");
            continue;
        }
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList columns = line.split(u'\t');
        if (columns.size() < 2 || columns[0].size() != 1 ||
            !syllablePattern.match(columns[1]).hasMatch())
            continue;
        const QByteArray gbk = gbkOf(columns[0]);
        if (gbk.isEmpty())
            continue;
        const long long weight = columns.size() > 2 ? columns[2].toLongLong() : 0;
        Candidate& c = syllables[columns[1].toLatin1()][columns[0]];
        c.gbk = gbk;
        c.weight = std::max(c.weight, weight);
    }
    if (syllables.isEmpty()) {
        std::fprintf(stderr, "pinyintablegen: no syllables in %s\n", argv[1]);
        return 1;
    }

    QList<QPair<QByteArray, QByteArray>> lists; // syllable, its candidates
    for (auto it = syllables.cbegin(); it != syllables.cend(); ++it) {
        QList<Candidate> candidates = it.value().values();
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.weight != b.weight ? a.weight > b.weight : a.gbk < b.gbk;
        });
        QByteArray codes;
        for (const Candidate& c : candidates)
            codes += c.gbk;
        lists.append({it.key(), codes});
    }
    // Full-width punctuation, after the syllables.
    QByteArray punctuation;
    for (const QChar c : QStringLiteral("，。、；：？！“”‘’（）《》【】…—·～"))
        punctuation += gbkOf(QString(c));
    lists.append({QByteArrayLiteral("bd"), punctuation});

    QByteArray index, candidates;
    for (const auto& [syllable, codes] : lists) {
        const int start = (kListsStart + int(candidates.size())) / 2;
        if (start > 0xFFFF || codes.size() > 0xFFFF) {
            std::fprintf(stderr, "pinyintablegen: the candidates do not fit 16-bit places\n");
            return 1;
        }
        index += record(syllable, start, int(codes.size()));
        candidates += codes;
    }
    index += QByteArray(6, '\x1F') + '\x7F' + QByteArray(4, '\xFF') + kMarker;
    if (index.size() > kListsStart) {
        std::fprintf(stderr, "pinyintablegen: %d syllables do not fit the index\n",
                     int(lists.size()));
        return 1;
    }
    index.append(kListsStart - index.size(), '\0');

    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(index + candidates) < 0 || !out.commit()) {
        std::fprintf(stderr, "pinyintablegen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
