#pragma once

// Scanning of the program's command line. Option names are compared without
// regard to case; values are taken unchanged.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zazure::client::commandline {

// The two logging options, read in pairs (argument 1 key, argument 2 value,
// then 3 and 4, ...); a key without a value after it is ignored and the last
// pair wins. The level comes back lower-cased.
struct LogOptions {
    QString logFile;
    QString logLevel;
};
LogOptions scanLogOptions(const QStringList& arguments);

// Whether "--multipleinstances" stands anywhere (the program path included).
bool hasMultipleInstances(const QStringList& arguments);

// The automatic-login and switch options. The argument after --username,
// --password or --connection is always a value, never a flag. --lastuser
// takes the stored last operator, when there is one, at its position.
struct StartOptions {
    QString userName;
    QString password;
    QString connection;
    bool passwordGiven = false; // by --password, the environment or the prompt
    bool threadWatcher = false;
    bool keepCache = false;
};
StartOptions scanStartOptions(const QStringList& arguments,
                              const std::optional<QString>& lastLoggedInAdmin);

// The environment variable that carries the automatic-login password; safer
// than --password, which every local user can read in the process list.
inline constexpr const char* passwordVariable = "ZAZURE_PASSWORD";

// Reads the password variable and removes it from the environment, so that
// programs started later do not inherit it. Empty when it is not set.
std::optional<QString> takePasswordFromEnvironment();

// Asks for the password of the given user on the controlling terminal,
// without echo. Empty when the program has no terminal.
std::optional<QString> promptPasswordOnTerminal(const QString& userName);

using PasswordPrompt = std::function<std::optional<QString>(const QString& userName)>;

// Fills in the password when the command line gave none: from the
// environment, or, when a user name is known, by asking on the terminal.
void completePassword(StartOptions& options, std::optional<QString> fromEnvironment,
                      const PasswordPrompt& prompt);

// All of the above with the real environment; the password is asked for
// through prompt, on the terminal unless another is given.
StartOptions readStartOptions(const QStringList& arguments, const std::optional<QString>& lastLoggedInAdmin,
                              const PasswordPrompt& prompt = &promptPasswordOnTerminal);

} // namespace zazure::client::commandline
