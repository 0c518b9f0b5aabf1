#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace zazure::client::core {

// Loads the client plug-ins. This build has none: nothing is loaded and
// nothing is reported.
class ClientPluginLoader {
public:
    ClientPluginLoader() = default;
    virtual ~ClientPluginLoader();

    virtual void loadAllPlugins();
    virtual void setCurrentLocale(QLocale locale);
    // Paths of the plug-ins' translation catalogues for the current locale.
    virtual QStringList getTranslators() const;
    // Names of the loaded plug-ins.
    virtual QStringList getLoadedPlugins() const;

    QLocale currentLocale() const { return m_locale; }

private:
    QLocale m_locale;
};

} // namespace zazure::client::core
