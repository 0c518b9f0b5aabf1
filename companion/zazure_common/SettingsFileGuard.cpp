#include "zazure_common/SettingsFileGuard.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <cctype>
#include <cstring>
#include <experimental/optional>
#include <new>

namespace zazure::common {

namespace {

// Writing a date whose time zone Qt does not know dereferences the missing
// zone. Lists and maps are written element by element, so they count too.
bool writable(const QVariant& value) {
    switch (value.type()) {
    case QVariant::DateTime: {
        const QDateTime date = value.toDateTime();
        return date.timeSpec() != Qt::TimeZone || date.timeZone().isValid();
    }
    case QVariant::List:
        for (const QVariant& item : value.toList())
            if (!writable(item))
                return false;
        return true;
    case QVariant::Map:
        for (const QVariant& item : value.toMap())
            if (!writable(item))
                return false;
        return true;
    case QVariant::Hash:
        for (const QVariant& item : value.toHash())
            if (!writable(item))
                return false;
        return true;
    default:
        return true;
    }
}

// The file as lines, each with its end; Qt ends a line at "\n", "\r" or
// "\r\n".
QList<QByteArray> splitLines(const QByteArray& text) {
    QList<QByteArray> lines;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            continue;
        if (c == '\n' || c == '\r') {
            lines.append(text.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// True when a line goes on in the next one: it ends in a backslash that is
// not itself escaped.
bool continues(const QByteArray& line) {
    int end = line.size();
    while (end > 0 && (line.at(end - 1) == '\n' || line.at(end - 1) == '\r'))
        --end;
    int backslashes = 0;
    while (end - backslashes > 0 && line.at(end - backslashes - 1) == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

// The stream type of a binary value, read from its escaped text after the
// marker: four bytes, big-endian. Nothing when the text is not in the plain
// form Qt writes.
std::experimental::optional<quint32> streamType(const QByteArray& text, int at) {
    quint32 type = 0;
    int bytes = 0;
    while (bytes < 4 && at < text.size()) {
        char c = text.at(at++);
        int value = static_cast<unsigned char>(c);
        if (c == '\\') {
            if (at >= text.size())
                return std::experimental::nullopt;
            c = text.at(at++);
            if (c == 'x') {
                value = 0;
                int digits = 0;
                while (at < text.size() && std::isxdigit(static_cast<unsigned char>(text.at(at))) &&
                       digits < 3) {
                    value = value * 16 + QByteArray(1, text.at(at++)).toInt(nullptr, 16);
                    ++digits;
                }
                if (digits == 0 || value > 0xff)
                    return std::experimental::nullopt;
            } else if (c >= '0' && c <= '7') {
                value = c - '0';
                while (at < text.size() && text.at(at) >= '0' && text.at(at) <= '7' &&
                       value < 0x100)
                    value = value * 8 + (text.at(at++) - '0');
                if (value > 0xff)
                    return std::experimental::nullopt;
            } else {
                const char* const plain = "abfnrtv";
                const char* const codes = "\a\b\f\n\r\t\v";
                const char* found = std::strchr(plain, c);
                if (c == '\0' || !found)
                    return std::experimental::nullopt;
                value = static_cast<unsigned char>(codes[found - plain]);
            }
        }
        type = (type << 8) | static_cast<quint32>(value);
        ++bytes;
    }
    if (bytes < 4)
        return std::experimental::nullopt;
    return type;
}

// Qt's decoders of some types (GUI ones among them) crash on damaged
// input, and no exception can be caught from a crash: a binary value goes
// to Qt only when it holds a type whose reader merely fails. The client
// itself stores dates only.
bool safeStreamType(const char* marker, quint32 type) {
    if (qstrcmp(marker, "@DateTime(") == 0)
        return type == QMetaType::QDateTime;
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// The text with every escape read as the character it could stand for
// (numbers beyond ASCII as '?', an unknown escape as its character), and
// without quotes and line ends.
QByteArray looseText(const QByteArray& text) {
    QByteArray loose;
    for (int at = 0; at < text.size();) {
        const char c = text.at(at++);
        if (c == '"' || c == '\n' || c == '\r')
            continue;
        if (c != '\\' || at >= text.size()) {
            loose += c;
            continue;
        }
        const char next = text.at(at++);
        const bool hex = next == 'x';
        const bool octal = next >= '0' && next <= '7';
        if (!hex && !octal) {
            if (next != '\n' && next != '\r')
                loose += next;
            continue;
        }
        quint64 value = octal ? quint64(next - '0') : 0;
        while (at < text.size()) {
            const char d = text.at(at);
            if (hex && std::isxdigit(static_cast<unsigned char>(d)))
                value = (value << 4) | quint64(QByteArray(1, d).toInt(nullptr, 16));
            else if (octal && d >= '0' && d <= '7')
                value = (value << 3) | quint64(d - '0');
            else
                break;
            value &= 0xffffffffu;
            ++at;
        }
        loose += value < 0x80 ? char(value) : '?';
    }
    return loose;
}

// False when a line (with the lines it continues into) holds a binary value
// Qt is not to decode: one of a type outside the safe ones, or one whose
// marker only appears once escapes are read (Qt never writes it so).
bool safeBinaryValues(const QByteArray& text) {
    for (const char* const marker : {"@Variant(", "@DateTime("}) {
        for (int at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
            const auto type = streamType(text, at + int(qstrlen(marker)));
            if (!type || !safeStreamType(marker, *type))
                return false;
        }
    }
    // A marker that appears only once escapes, quotes and line ends are
    // read loosely was hidden.
    const auto count = [](const QByteArray& in) {
        return in.count("@Variant(") + in.count("@DateTime(");
    };
    QByteArray plain = text;
    plain.replace('\n', "").replace('\r', "");
    return count(looseText(text)) == count(plain);
}

// The value of a "key=value" line when Qt would decode it from its binary
// stream form, else nothing.
QByteArray binaryValue(const QByteArray& line) {
    const QByteArray text = line.trimmed();
    if (text.startsWith('[') || text.startsWith(';'))
        return QByteArray();
    const int equals = text.indexOf('=');
    if (equals < 0)
        return QByteArray();
    const QByteArray value = text.mid(equals + 1).trimmed();
    const QByteArray bare = value.startsWith('"') ? value.mid(1) : value;
    if (bare.startsWith("@DateTime(") || bare.startsWith("@Variant("))
        return value;
    return QByteArray();
}

// A key as a log line may show it: the file may hold any bytes.
QString printable(const QString& key) {
    const int limit = 80;
    QString text;
    for (const QChar c : key.left(limit)) {
        if (c.isPrint() && c != QLatin1Char('"') && c != QLatin1Char('\\'))
            text.append(c);
        else
            text.append(QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')));
    }
    if (key.size() > limit)
        text.append(QStringLiteral("..."));
    return text;
}

// Qt's parser run on a private copy of some settings text. Every copy gets
// a name never used before in this process: QSettings keeps what it parsed
// of a file, and a copy that made it throw is never to be read again.
class Probe {
public:
    enum class Outcome { Readable, Unreadable, NotChecked };

    bool isValid() const { return m_dir.isValid(); }

    // Readable when Qt reads every value without throwing and each one could
    // be written back; with valueKey, that value must also exist and decode.
    Outcome check(const QByteArray& text, const QString& valueKey = QString()) {
        const QString path = write(text);
        if (path.isEmpty())
            return Outcome::NotChecked;
        bool readable = true;
        try {
            // Read only (const): no value is set, so nothing is written back.
            const QSettings settings(path, QSettings::IniFormat);
            if (!valueKey.isEmpty()) {
                const QVariant value = settings.value(valueKey);
                readable = value.isValid() && writable(value);
            }
            // A key Qt keeps but will not hand out (an empty one, in any
            // section) would still be written back unchecked.
            const QStringList keys = settings.allKeys();
            for (const QString& key : keys)
                readable = readable && !key.isEmpty() && settings.contains(key) &&
                           writable(settings.value(key));
        } catch (const std::bad_alloc&) {
            readable = false;
        }
        QFile::remove(path);
        return readable ? Outcome::Readable : Outcome::Unreadable;
    }

    // The key of a line as Qt names it, read with a harmless value.
    QString keyName(const QByteArray& section, const QByteArray& key) {
        const QByteArray header = section.isEmpty() ? QByteArray("General") : section;
        const QString path = write("[" + header + "]\n" + key + "=0\n");
        QStringList keys;
        if (!path.isEmpty()) {
            try {
                const QSettings settings(path, QSettings::IniFormat);
                keys = settings.allKeys();
            } catch (const std::bad_alloc&) {
                keys.clear();
            }
            QFile::remove(path);
        }
        if (keys.size() == 1)
            return printable(keys.first());
        return printable(QString::fromLatin1(section.isEmpty() ? key : section + '/' + key));
    }

private:
    QString write(const QByteArray& text) {
        static std::atomic<unsigned> number{0};
        const QString path = m_dir.filePath(QStringLiteral("probe-%1.ini").arg(++number));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(text) != text.size())
            return QString();
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

QStringList guardSettingsFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("Settings file %1 cannot be read.").arg(path);
        return QStringList();
    }
    const QByteArray original = file.readAll();
    file.close();
    if (original.isEmpty())
        return QStringList();

    Probe probe;
    const auto notChecked = [&path] {
        qWarning().noquote()
            << QStringLiteral("Settings file %1 cannot be checked: no private copy can be made.")
                   .arg(path);
        return QStringList();
    };
    if (!probe.isValid())
        return notChecked();

    const QList<QByteArray> lines = splitLines(original);
    QVector<bool> keep(lines.size(), true);
    QVector<QByteArray> sections(lines.size());
    QStringList dropped;
    QStringList warnings;
    // Drops the lines first to last, one value of the key in the first.
    const auto drop = [&](int first, int last) {
        for (int i = first; i <= last; ++i)
            keep[i] = false;
        const int i = first;
        const QByteArray line = lines.at(i).trimmed();
        const int equals = line.indexOf('=');
        const QByteArray key = equals > 0 ? line.left(equals).trimmed() : QByteArray();
        if (key.isEmpty()) {
            dropped.append(QString());
            warnings.append(QStringLiteral("Settings file %1: the value without a key in line %2 "
                                           "cannot be read and is dropped.")
                                .arg(path, QString::number(i + 1)));
            return;
        }
        const QString name = probe.keyName(sections.at(i), key);
        dropped.append(name);
        warnings.append(QStringLiteral("Settings file %1: the value of \"%2\" in line %3 cannot be "
                                       "read and is dropped.")
                            .arg(path, name, QString::number(i + 1)));
    };

    QByteArray section;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.startsWith('[')) {
            const int end = line.indexOf(']');
            section = line.mid(1, end < 0 ? -1 : end - 1);
        }
        sections[i] = section;
    }

    // Binary values of types Qt may crash on never reach its parser: each
    // line is looked at with the lines it continues into.
    for (int first = 0; first < lines.size();) {
        int last = first;
        QByteArray text = lines.at(first);
        while (continues(lines.at(last)) && last + 1 < lines.size())
            text += lines.at(++last);
        if (!safeBinaryValues(text))
            drop(first, last);
        first = last + 1;
    }

    // Each binary value on its own, so that the warning can name it.
    for (int i = 0; i < lines.size(); ++i) {
        if (!keep.at(i))
            continue;
        const QByteArray value = binaryValue(lines.at(i));
        if (value.isEmpty())
            continue;
        const auto outcome = probe.check("[General]\nvalue=" + value + "\n",
                                         QStringLiteral("value"));
        if (outcome == Probe::Outcome::NotChecked)
            return notChecked();
        if (outcome == Probe::Outcome::Unreadable)
            drop(i, i);
    }

    // Then the whole file, as every later QSettings reads it: lines joined by
    // a trailing backslash or a quote, lists and escapes can still hide a
    // value. Should it fail, the file is rebuilt line by line, keeping each
    // line only while all that is kept so far still reads.
    QByteArray kept;
    for (int i = 0; i < lines.size(); ++i)
        if (keep.at(i))
            kept += lines.at(i);
    Probe::Outcome outcome = probe.check(kept);
    if (outcome == Probe::Outcome::NotChecked)
        return notChecked();
    if (outcome == Probe::Outcome::Unreadable) {
        // A line that fails goes with the lines it continues.
        kept.clear();
        QByteArray beforeValue;
        int valueStart = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (!keep.at(i))
                continue;
            if (valueStart < 0) {
                valueStart = i;
                beforeValue = kept;
            }
            outcome = probe.check(kept + lines.at(i));
            if (outcome == Probe::Outcome::NotChecked)
                return notChecked();
            if (outcome == Probe::Outcome::Readable) {
                kept += lines.at(i);
            } else {
                drop(valueStart, i);
                kept = beforeValue;
                valueStart = -1;
                continue;
            }
            if (!continues(lines.at(i)))
                valueStart = -1;
        }
    }

    if (dropped.isEmpty())
        return dropped;
    for (const QString& warning : warnings)
        qWarning().noquote() << warning;

    const QFileDevice::Permissions permissions = QFile::permissions(path);
    QSaveFile out(path);
    bool saved = out.open(QIODevice::WriteOnly) && out.write(kept) == kept.size();
    if (saved) {
        out.setPermissions(permissions);
        saved = out.commit();
    } else {
        out.cancelWriting();
    }
    if (!saved)
        qWarning().noquote() << QStringLiteral("Settings file %1 cannot be rewritten: %2")
                                    .arg(path, out.errorString());
    return dropped;
}

} // namespace zazure::common
