#pragma once

// Failures of remote calls. RemoteException: the reply could not be used (it
// was unreadable, or the request never got one); APIException: the server
// answered with a non-zero code. Both cross threads inside task results, so
// they are QExceptions (raise and clone).

#include <QException>
#include <QPair>
#include <QString>

#include <exception>
#include <experimental/optional>
#include <string>

namespace zazure::common {

class RemoteException : public QException {
public:
    // message: what happened; type: the kind of failure (for example
    // "SerializationException"); info: further details.
    RemoteException(const QString& message, const QString& type, const QString& info);
    ~RemoteException() override;

    // "<type>: <message>", then " (<info>)" when there is info; UTF-8.
    const char* what() const noexcept override;
    void raise() const override;
    RemoteException* clone() const override;

    const QString& getMessage() const { return m_message; }
    const QString& getType() const { return m_type; }
    const QString& getInfo() const { return m_info; }

protected:
    void setText(std::string text) { m_text = std::move(text); }

private:
    QString m_message;
    QString m_type;
    QString m_info;
    std::string m_text;
};

class APIException : public RemoteException {
public:
    // Joins a failure message and its details in the server's "message".
    static const QString MessageSeparator;
    // Code and message of a method the client does not offer.
    static const QPair<int, QString> NotSupported;
    // The server could not take the resource now (it is busy or locked).
    static const int ResourceNotAvailable;

    APIException(int code, const QString& message, const QString& info);
    APIException(const QPair<int, QString>& codeAndMessage, const QString& info);

    // The server's "message" split at the separator: the first part is the
    // message, the second the info; further parts are dropped.
    static APIException fromServerMessage(int code, const QString& serverMessage);

    int getCode() const { return m_code; }

    void raise() const override;
    APIException* clone() const override;

    // Code and message of the APIException held by error; nothing for any
    // other exception or for no exception at all.
    static std::experimental::optional<QPair<int, QString>>
    extractFromExceptionPtr(std::exception_ptr error);
    // The same with the info: (code, (message, info)).
    static std::experimental::optional<QPair<int, QPair<QString, QString>>>
    extractFromExceptionPtrWithDetails(std::exception_ptr error);

private:
    qint32 m_code;
};

// The request was cancelled (or its task ended) before the reply came.
class RequestCanceledException : public RemoteException {
public:
    explicit RequestCanceledException(const QString& info = QString());

    void raise() const override;
    RequestCanceledException* clone() const override;
};

// The server refused the request for lack of rights or of a valid session.
class AccessDeniedException : public RemoteException {
public:
    explicit AccessDeniedException(const QString& message, const QString& info = QString());

    void raise() const override;
    AccessDeniedException* clone() const override;
};

} // namespace zazure::common
