#include "Localizer.h"

#include <QCoreApplication>
#include <QHash>

#include <mutex>

namespace zazure::common {

Translator::Translator(const QLocale& locale, QObject* parent)
    : QTranslator(parent), m_locale(locale) {}

Translator::~Translator() = default;

namespace {

struct NativeName {
    const char* key;
    const char* name; // UTF-8
};

// Names the server and the operator see; Qt's own native names carry a
// country for some languages ("American English"), which is not wanted here.
constexpr NativeName nativeNames[] = {
    {"en", "English"}, {"cs", "\xC4\x8C" "e\xC5\xA1tina"}, {"hu", "Magyar"},
    {"it", "Italiano"}, {"pl", "Polski"},
};

struct Registry {
    std::mutex mutex;
    QHash<int, Localizer::TranslatorList> translators;
    QLocale current{QLocale::English};
};

Registry& registry() {
    static Registry instance;
    return instance;
}

QString capitalized(const QString& text) {
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace

QString Localizer::getLanguageKeyForLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale(locale.language()).name().section(QLatin1Char('_'), 0, 0);
}

QLocale Localizer::getLocaleForLanguageKey(const QString& key) {
    const QString text = key.trimmed();
    if (text.isEmpty())
        return QLocale(QLocale::English);
    for (const auto& entry : nativeNames) {
        if (text.compare(QLatin1String(entry.key), Qt::CaseInsensitive) == 0
            || text.compare(QString::fromUtf8(entry.name), Qt::CaseInsensitive) == 0)
            return QLocale(QLocale(QLatin1String(entry.key)).language());
    }
    const QLocale parsed(text.toLower());
    if (parsed.language() == QLocale::C || parsed.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::English);
    return QLocale(parsed.language());
}

QString Localizer::getNativeCapitalizedForLanguageKey(const QString& key) {
    const QString lowered = key.trimmed().toLower();
    for (const auto& entry : nativeNames) {
        if (lowered == QLatin1String(entry.key))
            return QString::fromUtf8(entry.name);
    }
    const QLocale locale(lowered);
    if (locale.language() == QLocale::C)
        return QString::fromUtf8(nativeNames[0].name);
    return capitalized(locale.nativeLanguageName());
}

void Localizer::clearTranslators(const QLocale& locale) {
    auto& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.translators.remove(static_cast<int>(locale.language()));
}

void Localizer::registerTranslators(const QLocale& locale, const TranslatorList& translators) {
    auto& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.translators.insert(static_cast<int>(locale.language()), translators);
}

Localizer::TranslatorList Localizer::getTranslatorsForLanguage(const QLocale& locale) {
    auto& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.translators.value(static_cast<int>(locale.language()));
}

void Localizer::setCurrentLocale(const QLocale& locale) {
    auto& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.current = locale;
}

QLocale Localizer::getCurrentLocale() {
    auto& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.current;
}

QString Localizer::localize(const QString& name, const char* context, const Fallback& fallback) {
    const QByteArray source = name.toUtf8();
    const QString translated = QCoreApplication::translate(context, source.constData());
    if (translated != name)
        return translated;
    if (fallback)
        return fallback(name);
    return name;
}

QString Localizer::tran(const QString& source, const char* context,
                        const TranslatorList& translators) {
    const QByteArray text = source.toUtf8();
    for (auto it = translators.crbegin(); it != translators.crend(); ++it) {
        if (!*it)
            continue;
        const QString translated = (*it)->translate(context, text.constData());
        if (!translated.isEmpty())
            return translated;
    }
    return source;
}

} // namespace zazure::common
