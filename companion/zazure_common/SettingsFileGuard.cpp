#include "zazure_common/SettingsFileGuard.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVariant>
#include <QVector>

#include <atomic>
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
            const QStringList keys = settings.allKeys();
            for (const QString& key : keys)
                readable = readable && writable(settings.value(key));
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

    // Each binary value on its own, so that the warning can name it.
    QByteArray section;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.startsWith('[')) {
            const int end = line.indexOf(']');
            section = line.mid(1, end < 0 ? -1 : end - 1);
        }
        sections[i] = section;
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
