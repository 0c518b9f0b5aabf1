#include "zazure_common/RemoteExceptions.h"

#include <QStringList>

namespace zazure::common {

namespace {
std::string composeText(const QString& head, const QString& message, const QString& info) {
    QString text = head + QStringLiteral(": ") + message;
    if (!info.isEmpty())
        text += QStringLiteral(" (") + info + QLatin1Char(')');
    return text.toStdString();
}
} // namespace

RemoteException::RemoteException(const QString& message, const QString& type, const QString& info)
    : m_message(message), m_type(type), m_info(info), m_text(composeText(type, message, info)) {}

RemoteException::~RemoteException() = default;

const char* RemoteException::what() const noexcept { return m_text.c_str(); }

void RemoteException::raise() const { throw *this; }

RemoteException* RemoteException::clone() const { return new RemoteException(*this); }

// The server puts the same text between a message and its details.
const QString APIException::MessageSeparator = QStringLiteral("|||");

// Outside the range the server uses for its own errors.
const QPair<int, QString> APIException::NotSupported =
    qMakePair(-501, QStringLiteral("The method is not supported by this client."));

const int APIException::ResourceNotAvailable = 11;

APIException::APIException(int code, const QString& message, const QString& info)
    : RemoteException(message, QStringLiteral("APIException"), info), m_code(code) {
    setText(composeText(QStringLiteral("APIException %1").arg(code), message, info));
}

APIException::APIException(const QPair<int, QString>& codeAndMessage, const QString& info)
    : APIException(codeAndMessage.first, codeAndMessage.second, info) {}

APIException APIException::fromServerMessage(int code, const QString& serverMessage) {
    const QStringList parts =
        serverMessage.split(MessageSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    return APIException(code, parts.value(0), parts.value(1));
}

void APIException::raise() const { throw *this; }

APIException* APIException::clone() const { return new APIException(*this); }

std::experimental::optional<QPair<int, QString>>
APIException::extractFromExceptionPtr(std::exception_ptr error) {
    if (const auto details = extractFromExceptionPtrWithDetails(std::move(error)))
        return qMakePair(details->first, details->second.first);
    return std::experimental::nullopt;
}

std::experimental::optional<QPair<int, QPair<QString, QString>>>
APIException::extractFromExceptionPtrWithDetails(std::exception_ptr error) {
    // Rethrowing a null pointer is undefined: a task without a stored
    // exception simply has no server error.
    if (!error)
        return std::experimental::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const APIException& e) {
        return qMakePair(e.getCode(), qMakePair(e.getMessage(), e.getInfo()));
    } catch (...) {
    }
    return std::experimental::nullopt;
}

RequestCanceledException::RequestCanceledException(const QString& info)
    : RemoteException(QStringLiteral("Request has been canceled."),
                      QStringLiteral("RequestCanceledException"), info) {}

void RequestCanceledException::raise() const { throw *this; }

RequestCanceledException* RequestCanceledException::clone() const {
    return new RequestCanceledException(*this);
}

AccessDeniedException::AccessDeniedException(const QString& message, const QString& info)
    : RemoteException(message, QStringLiteral("AccessDeniedException"), info) {}

void AccessDeniedException::raise() const { throw *this; }

AccessDeniedException* AccessDeniedException::clone() const {
    return new AccessDeniedException(*this);
}

} // namespace zazure::common
