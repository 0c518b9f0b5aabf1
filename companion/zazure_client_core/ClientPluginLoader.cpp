#include "zazure_client_core/ClientPluginLoader.h"

namespace zazure::client::core {

ClientPluginLoader::~ClientPluginLoader() = default;

void ClientPluginLoader::loadAllPlugins() {}

void ClientPluginLoader::setCurrentLocale(QLocale locale) { m_locale = locale; }

QStringList ClientPluginLoader::getTranslators() const { return {}; }

QStringList ClientPluginLoader::getLoadedPlugins() const { return {}; }

} // namespace zazure::client::core
