#include "CommandLine.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace zazure::client::commandline {

LogOptions scanLogOptions(const QStringList& arguments) {
    LogOptions options;
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString key = arguments.at(i).toLower();
        if (key == QLatin1String("--logfile"))
            options.logFile = arguments.at(i + 1);
        else if (key == QLatin1String("--loglevel"))
            options.logLevel = arguments.at(i + 1).toLower();
    }
    return options;
}

bool hasMultipleInstances(const QStringList& arguments) {
    for (const QString& argument : arguments)
        if (argument.toLower() == QLatin1String("--multipleinstances"))
            return true;
    return false;
}

StartOptions scanStartOptions(const QStringList& arguments,
                              const std::optional<QString>& lastLoggedInAdmin) {
    StartOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString previous = arguments.at(i - 1).toLower();
        if (previous == QLatin1String("--username")) {
            options.userName = arguments.at(i);
        } else if (previous == QLatin1String("--password")) {
            options.password = arguments.at(i);
            options.passwordGiven = true;
        } else if (previous == QLatin1String("--connection")) {
            options.connection = arguments.at(i);
        } else {
            const QString flag = arguments.at(i).toLower();
            if (flag == QLatin1String("--lastuser")) {
                if (lastLoggedInAdmin)
                    options.userName = *lastLoggedInAdmin;
            } else if (flag == QLatin1String("--threadwatcher")) {
                options.threadWatcher = true;
            } else if (flag == QLatin1String("--keepcache")) {
                options.keepCache = true;
            }
        }
    }
    return options;
}

std::optional<QString> takePasswordFromEnvironment() {
    if (!qEnvironmentVariableIsSet(passwordVariable))
        return std::nullopt;
    const QString value = qEnvironmentVariable(passwordVariable);
    qunsetenv(passwordVariable);
    return value;
}

std::optional<QString> promptPasswordOnTerminal(const QString& userName) {
    // The controlling terminal, not standard input: a program started from
    // the desktop has none and is never held up here.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const QByteArray question = "Password for " + userName.toLocal8Bit() + ": ";
    if (::write(fd, question.constData(), static_cast<size_t>(question.size())) < 0) {
        ::close(fd);
        return std::nullopt;
    }

    termios saved{};
    const bool haveTerminal = ::tcgetattr(fd, &saved) == 0;
    if (haveTerminal) {
        termios silent = saved;
        silent.c_lflag &= static_cast<tcflag_t>(~ECHO);
        silent.c_lflag |= ECHONL;
        ::tcsetattr(fd, TCSAFLUSH, &silent);
    }
    QByteArray line;
    char c = 0;
    bool ended = false;
    while (::read(fd, &c, 1) == 1) {
        if (c == '\n') {
            ended = true;
            break;
        }
        line.append(c);
    }
    if (haveTerminal)
        ::tcsetattr(fd, TCSAFLUSH, &saved);
    ::close(fd);
    if (!ended && line.isEmpty())
        return std::nullopt;
    const QString password = QString::fromLocal8Bit(line);
    line.fill('\0');
    return password;
}

void completePassword(StartOptions& options, std::optional<QString> fromEnvironment,
                      const PasswordPrompt& prompt) {
    if (options.passwordGiven)
        return;
    if (fromEnvironment) {
        options.password = *fromEnvironment;
        options.passwordGiven = true;
        return;
    }
    if (options.userName.isEmpty() || !prompt)
        return;
    if (auto typed = prompt(options.userName)) {
        options.password = *typed;
        options.passwordGiven = true;
    }
}

StartOptions readStartOptions(const QStringList& arguments, const std::optional<QString>& lastLoggedInAdmin,
                              const PasswordPrompt& prompt) {
    StartOptions options = scanStartOptions(arguments, lastLoggedInAdmin);
    // The password may also come from the environment or the terminal, which
    // other local users cannot read the way they read the process list.
    completePassword(options, takePasswordFromEnvironment(), prompt);
    return options;
}

} // namespace zazure::client::commandline
