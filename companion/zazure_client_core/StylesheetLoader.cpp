#include "StylesheetLoader.h"

#include <QDebug>
#include <QFile>

namespace zazure::client::core {

IStylesheetLoader::IStylesheetLoader(QObject* parent) : QObject(parent) {}

IStylesheetLoader::~IStylesheetLoader() = default;

QStringList StylesheetLoader::defaultStylesheets() {
    return {QStringLiteral(":/qss/common.qss"), QStringLiteral(":/qss/mainwindow.qss"),
            QStringLiteral(":/qss/login.qss")};
}

StylesheetLoader::StylesheetLoader() : StylesheetLoader(defaultStylesheets()) {}

StylesheetLoader::StylesheetLoader(QStringList paths, QObject* parent)
    : IStylesheetLoader(parent), m_paths(std::move(paths)) {}

StylesheetLoader::~StylesheetLoader() = default;

void StylesheetLoader::loadStylesheets() {
    QStringList parts;
    for (const QString& path : qAsConst(m_paths)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // A missing sheet leaves its widgets in the default look; the
            // others still apply.
            qWarning() << "Cannot open style sheet" << path;
            continue;
        }
        parts.append(QString::fromUtf8(file.readAll()));
    }
    m_stylesheet = parts.join(QLatin1Char('\n'));
}

void StylesheetLoader::applyStylesheets() {
    emit setApplicationStylesheet(m_stylesheet);
}

void StylesheetLoader::reloadStylesheets() {
    emit globalRefreshStart();
    loadStylesheets();
    applyStylesheets();
    emit globalRefreshEnd();
}

} // namespace zazure::client::core
