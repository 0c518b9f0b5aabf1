#pragma once

// Languages of the client: the keys that name them, the catalogues loaded for
// each, and translation of texts with the catalogues of a language other than
// the one installed.

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>

namespace zazure::common {

// A catalogue that remembers the locale it was made for.
class Translator : public QTranslator {
    Q_OBJECT
public:
    explicit Translator(const QLocale& locale, QObject* parent = nullptr);
    ~Translator() override;

    QLocale locale() const { return m_locale; }

private:
    QLocale m_locale;
};

class Localizer {
public:
    using TranslatorList = QList<std::shared_ptr<QTranslator>>;
    using Fallback = std::function<QString(const QString&)>;

    // "en", "cs", "hu", "it", "pl", ... (the ISO 639 code of the language).
    static QString getLanguageKeyForLocale(const QLocale& locale);
    // Accepts a key ("hu") or a native language name ("Magyar"), in any case;
    // an empty or unknown text gives English.
    static QLocale getLocaleForLanguageKey(const QString& key);
    // The language's own name for itself, capitalised ("Magyar", "Polski").
    static QString getNativeCapitalizedForLanguageKey(const QString& key);

    // The catalogues registered for a language (the country does not matter).
    static void clearTranslators(const QLocale& locale);
    static void registerTranslators(const QLocale& locale, const TranslatorList& translators);
    static TranslatorList getTranslatorsForLanguage(const QLocale& locale);

    static void setCurrentLocale(const QLocale& locale);
    static QLocale getCurrentLocale();

    // The display text of a stored name: its translation in the context when
    // the installed catalogues know it (a default name), else what the
    // fallback makes of it, else the name unchanged.
    static QString localize(const QString& name, const char* context,
                            const Fallback& fallback = Fallback());
    // Translates with the given catalogues only; the one registered last
    // wins, as with installed translators. The source when none knows it.
    static QString tran(const QString& source, const char* context,
                        const TranslatorList& translators);
};

} // namespace zazure::common
