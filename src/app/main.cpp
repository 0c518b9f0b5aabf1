// Entry point of the client: edition, injector modules, logging, the
// application object and the event loop, and the teardown in a fixed order.

#include "app/ClientModuleProvider.h"
#include "app/CommandLine.h"
#include "app/Logging.h"
#include "app/ZazureApplication.h"
#include "records/Registrations.h"
#include "remote/ModuleProviders.h"
#include "zazure_client_core/InjectorHelper.h"
#include "zazure_common/AppConfig.h"
#include "zazure_widgets/GSTVideoPlayerWidget.h"

#include <QStringList>

#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>

namespace {

QStringList argumentList(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

} // namespace

int main(int argc, char** argv) {
    // With TZ naming the zone file, the C library does not stat
    // /etc/localtime for every local-time conversion. Set before anything
    // reads the time zone.
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        ::tzset();
    }

    using namespace zazure;
    common::AppConfig::ProductEdition = 1;
    records::registerRecordSerializers();
    remote::initializeModuleProviders();
    client::initializeModuleProviders();
    client::GSTVideoPlayerWidget::initializeGStreamer(argc > 0 ? argv[0] : "");
    client::InjectorHelper::getInstance();

    const QStringList arguments = argumentList(argc, argv);
    const auto logOptions = client::commandline::scanLogOptions(arguments);
    client::logging::SinkOptions sinkOptions;
    sinkOptions.logFile = logOptions.logFile;
    sinkOptions.logLevel = logOptions.logLevel;
    sinkOptions.edition = common::AppConfig::ProductEdition;
    auto sinks = client::logging::createSinks(sinkOptions);
    client::logging::installLogger(client::logging::createLogger(sinks));

    int exitCode = 0;
    {
        std::optional<client::ZazureApplication> application;
        application.emplace(argc, argv);
        if (application->shouldStart()) {
            try {
                exitCode = application->exec();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                exitCode = -1;
            }
        }
        client::InjectorHelper::resetInstance();
        client::GSTVideoPlayerWidget::deinitializeGStreamer();
        application.reset();
    }
    sinks.clear();
    return exitCode;
}
