#include "remote/LogCapture.h"
#include "zazure_client_core/StylesheetLoader.h"
#include "zazure_common/Localizer.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

using zazure::client::core::IStylesheetLoader;
using zazure::client::core::StylesheetLoader;
using zazure::common::Localizer;
using zazure::common::Translator;

namespace {

std::shared_ptr<QTranslator> catalogue(const QString& key) {
    auto translator = std::make_shared<Translator>(Localizer::getLocaleForLanguageKey(key));
    if (!translator->load(QStringLiteral(":/") + key + QStringLiteral(".qm")))
        return nullptr;
    return translator;
}

} // namespace

class TestLanguageStyle : public QObject {
    Q_OBJECT
private slots:
    void languageKeys_data();
    void languageKeys();
    void localeForKey_data();
    void localeForKey();
    void programCatalogues_data();
    void programCatalogues();
    void noCatalogueForOtherLanguages();
    void translateWithGivenCatalogues();
    void registryPerLanguage();
    void localizeStoredNames();

    void loaderDeliversSheets();
    void reloadIsBracketed();
    void missingSheetIsSkipped();
    void flagButtonsTakeTheirLook();
    void resourcesNamedBySheetsExist();
    void fontsAndPictures_data();
    void fontsAndPictures();
};

void TestLanguageStyle::languageKeys_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("native");
    QTest::newRow("English") << int(QLocale::English) << "en" << "English";
    QTest::newRow("Czech") << int(QLocale::Czech) << "cs" << QString::fromUtf8("Čeština");
    QTest::newRow("Hungarian") << int(QLocale::Hungarian) << "hu" << "Magyar";
    QTest::newRow("Italian") << int(QLocale::Italian) << "it" << "Italiano";
    QTest::newRow("Polish") << int(QLocale::Polish) << "pl" << "Polski";
    QTest::newRow("German") << int(QLocale::German) << "de" << "Deutsch";
}

void TestLanguageStyle::languageKeys() {
    QFETCH(int, language);
    QFETCH(QString, key);
    QFETCH(QString, native);
    const QLocale locale{static_cast<QLocale::Language>(language)};
    QCOMPARE(Localizer::getLanguageKeyForLocale(locale), key);
    QCOMPARE(Localizer::getNativeCapitalizedForLanguageKey(key), native);
    QCOMPARE(int(Localizer::getLocaleForLanguageKey(key).language()), language);
}

void TestLanguageStyle::localeForKey_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::newRow("native name") << "Magyar" << int(QLocale::Hungarian);
    QTest::newRow("any case") << "POLSKI" << int(QLocale::Polish);
    QTest::newRow("key in capitals") << "IT" << int(QLocale::Italian);
    QTest::newRow("empty") << "" << int(QLocale::English);
    QTest::newRow("unknown") << "klingon?" << int(QLocale::English);
}

void TestLanguageStyle::localeForKey() {
    QFETCH(QString, text);
    QFETCH(int, language);
    QCOMPARE(int(Localizer::getLocaleForLanguageKey(text).language()), language);
}

void TestLanguageStyle::programCatalogues_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pleaseWait");
    QTest::newRow("cs") << "cs" << QString::fromUtf8("Čekejte prosím...");
    QTest::newRow("hu") << "hu" << QString::fromUtf8("Kérem, várjon...");
    QTest::newRow("it") << "it" << QStringLiteral("Attendere prego...");
    QTest::newRow("pl") << "pl" << QString::fromUtf8("Proszę czekać...");
}

void TestLanguageStyle::programCatalogues() {
    QFETCH(QString, key);
    QFETCH(QString, pleaseWait);
    const auto translator = catalogue(key);
    QVERIFY(translator);
    QVERIFY(!translator->isEmpty());
    QCOMPARE(translator->translate("QObject", "Please wait..."), pleaseWait);
}

void TestLanguageStyle::noCatalogueForOtherLanguages() {
    QVERIFY(!catalogue(QStringLiteral("de")));
    QVERIFY(!catalogue(QStringLiteral("en")));
}

void TestLanguageStyle::translateWithGivenCatalogues() {
    const auto cs = catalogue(QStringLiteral("cs"));
    const auto hu = catalogue(QStringLiteral("hu"));
    QVERIFY(cs && hu);
    QCOMPARE(Localizer::tran(QStringLiteral("Please wait..."), "QObject", {}),
             QStringLiteral("Please wait..."));
    QCOMPARE(Localizer::tran(QStringLiteral("Please wait..."), "QObject", {cs, hu}),
             QString::fromUtf8("Kérem, várjon..."));
    QCOMPARE(Localizer::tran(QStringLiteral("Please wait..."), "QObject", {hu, cs}),
             QString::fromUtf8("Čekejte prosím..."));
    QCOMPARE(Localizer::tran(QStringLiteral("Not in any catalogue"), "QObject", {hu}),
             QStringLiteral("Not in any catalogue"));
}

void TestLanguageStyle::registryPerLanguage() {
    const auto hu = catalogue(QStringLiteral("hu"));
    Localizer::registerTranslators(QLocale(QLocale::Hungarian, QLocale::Hungary), {hu});
    // The country does not matter.
    QCOMPARE(Localizer::getTranslatorsForLanguage(QLocale(QLocale::Hungarian, QLocale::Romania))
                 .size(),
             1);
    QVERIFY(Localizer::getTranslatorsForLanguage(QLocale(QLocale::Polish)).isEmpty());
    Localizer::clearTranslators(QLocale(QLocale::Hungarian));
    QVERIFY(Localizer::getTranslatorsForLanguage(QLocale(QLocale::Hungarian)).isEmpty());

    Localizer::setCurrentLocale(QLocale(QLocale::Italian));
    QCOMPARE(Localizer::getCurrentLocale().language(), QLocale::Italian);
}

void TestLanguageStyle::localizeStoredNames() {
    const auto hu = catalogue(QStringLiteral("hu"));
    QVERIFY(hu);
    QCoreApplication::installTranslator(hu.get());
    QCOMPARE(Localizer::localize(QStringLiteral("Please wait..."), "QObject"),
             QString::fromUtf8("Kérem, várjon..."));
    QCOMPARE(Localizer::localize(QStringLiteral("Front door"), "Door name"),
             QStringLiteral("Front door"));
    QCOMPARE(Localizer::localize(QStringLiteral("Front door"), "Door name",
                                 [](const QString& name) { return name + QStringLiteral("!"); }),
             QStringLiteral("Front door!"));
    QCoreApplication::removeTranslator(hu.get());
}

void TestLanguageStyle::loaderDeliversSheets() {
    StylesheetLoader loader;
    QSignalSpy delivered(&loader, &IStylesheetLoader::setApplicationStylesheet);
    loader.loadStylesheets();
    QCOMPARE(delivered.size(), 0);
    loader.applyStylesheets();
    QCOMPARE(delivered.size(), 1);
    const QString sheet = delivered.first().first().toString();
    for (const char* selector :
         {"QWidget#loginDialog", "QLabel#errorLabel[bg=\"dark\"]",
          "QPushButton[type=\"link\"][errorLabel=\"true\"][bg=\"dark\"]",
          "QPushButton[login-flag-selected=\"true\"]", "QFrame#languageFrame_2",
          "QLabel[dialog-header=\"h3\"]", "QPushButton[highlight=\"default\"]",
          "QFrame#bottomLineSeparator", "QWidget[sideBarMargin=\"medium\"]"})
        QVERIFY2(sheet.contains(QLatin1String(selector)), selector);
}

void TestLanguageStyle::reloadIsBracketed() {
    StylesheetLoader loader;
    QStringList order;
    connect(&loader, &IStylesheetLoader::globalRefreshStart, this,
            [&order] { order << QStringLiteral("start"); });
    connect(&loader, &IStylesheetLoader::setApplicationStylesheet, this,
            [&order](const QString&) { order << QStringLiteral("sheet"); });
    connect(&loader, &IStylesheetLoader::globalRefreshEnd, this,
            [&order] { order << QStringLiteral("end"); });
    loader.reloadStylesheets();
    QCOMPARE(order, (QStringList{"start", "sheet", "end"}));
}

void TestLanguageStyle::missingSheetIsSkipped() {
    zazure::test::LogCapture capture;
    StylesheetLoader loader({QStringLiteral(":/qss/no-such.qss"), QStringLiteral(":/qss/login.qss")});
    QSignalSpy delivered(&loader, &IStylesheetLoader::setApplicationStylesheet);
    loader.loadStylesheets();
    loader.applyStylesheets();
    QCOMPARE(capture.linesContaining(QStringLiteral("no-such.qss"), QtWarningMsg).size(), 1);
    QVERIFY(delivered.first().first().toString().contains(QStringLiteral("#loginDialog")));
}

void TestLanguageStyle::flagButtonsTakeTheirLook() {
    StylesheetLoader loader;
    connect(&loader, &IStylesheetLoader::setApplicationStylesheet, qApp,
            &QApplication::setStyleSheet);
    loader.loadStylesheets();
    loader.applyStylesheets();

    QFrame frame;
    frame.setObjectName(QStringLiteral("languageFrame"));
    auto* layout = new QHBoxLayout(&frame);
    auto* flag = new QPushButton(&frame);
    auto* plain = new QPushButton(&frame);
    layout->addWidget(flag);
    layout->addWidget(plain);
    flag->setProperty("login-flag-button", QStringLiteral("true"));
    flag->setProperty("login-flag-icon", QStringLiteral("hu"));
    flag->setProperty("login-flag-selected", QStringLiteral("false"));
    frame.show();
    flag->style()->unpolish(flag);
    flag->style()->polish(flag);
    flag->ensurePolished();
    // Fixed 40 x 20 inside the 2-pixel border.
    QCOMPARE(flag->minimumSize(), QSize(44, 24));
    QCOMPARE(flag->maximumSize(), QSize(44, 24));
    QVERIFY(plain->maximumWidth() > 40);
    qApp->setStyleSheet(QString());
}

void TestLanguageStyle::resourcesNamedBySheetsExist() {
    const QRegularExpression url(QStringLiteral("url\\((:[^)]+)\\)"));
    int found = 0;
    for (const QString& path : StylesheetLoader::defaultStylesheets()) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        auto matches = url.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const QString resource = matches.next().captured(1);
            QVERIFY2(QFile::exists(resource), qPrintable(resource));
            ++found;
        }
    }
    QVERIFY(found >= 5);
}

void TestLanguageStyle::fontsAndPictures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size"); // empty: a font
    QTest::newRow("regular font") << ":/fonts/OpenSans-Regular.ttf" << QSize();
    QTest::newRow("bold font") << ":/fonts/OpenSans-Bold.ttf" << QSize();
    QTest::newRow("application icon") << ":/images/appicon.png" << QSize(128, 128);
    QTest::newRow("logo") << ":/images/login_logo.png" << QSize(260, 50);
    QTest::newRow("sqlite by suffix search") << ":/images/sqlite" << QSize(80, 80);
    QTest::newRow("postgre by suffix search") << ":/images/postgre" << QSize(80, 80);
    QTest::newRow("server by suffix search") << ":/images/appicon" << QSize(128, 128);
    QTest::newRow("delete") << ":/images/common-icons/operation-delete.png" << QSize(16, 16);
    QTest::newRow("delete white") << ":/images/common-icons/operation-delete-white.png"
                                  << QSize(16, 16);
    QTest::newRow("accept") << ":/images/common-icons/operation-accept.png" << QSize(16, 16);
    QTest::newRow("accept white") << ":/images/common-icons/operation-accept-white.png"
                                  << QSize(16, 16);
    for (const char* code : {"hu", "us", "en", "pl", "cz"})
        QTest::newRow(code) << QStringLiteral(":/images/language_flags/%1.png")
                                   .arg(QLatin1String(code))
                            << QSize(40, 20);
}

void TestLanguageStyle::fontsAndPictures() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    if (!size.isValid()) {
        const int id = QFontDatabase::addApplicationFont(path);
        QVERIFY(id >= 0);
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Open Sans")));
        QFontDatabase::removeApplicationFont(id);
        return;
    }
    const QPixmap pixmap(path);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), size);
}

QTEST_MAIN(TestLanguageStyle)
#include "tst_language_style.moc"
