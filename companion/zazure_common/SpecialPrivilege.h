#pragma once

// The named rights beyond the page privileges, such as cancelling fire
// alerts; an operator group grants them by their text.

#include <QString>
#include <QStringList>

namespace zazure::common {

class SpecialPrivilege {
public:
    explicit SpecialPrivilege(QString text) : m_text(std::move(text)) {}

    QString toString() const { return m_text; }
    bool operator==(const SpecialPrivilege& other) const { return m_text == other.m_text; }

    static const SpecialPrivilege CancelFireAlert;
    static const SpecialPrivilege PermanentDeletion;
    static const SpecialPrivilege PublishJokerCard;
    static const SpecialPrivilege PublishTemporaryCard;
    static const SpecialPrivilege RemoteOpen;
    static const SpecialPrivilege RemoteOpenProtected;
    static const SpecialPrivilege ResetLocation;
    static const SpecialPrivilege ViewAnyCameras;
    static const SpecialPrivilege ViewCardNumbers;
    static const SpecialPrivilege ViewUserPin;

private:
    QString m_text;
};

inline const SpecialPrivilege SpecialPrivilege::CancelFireAlert{QStringLiteral("CancelFireAlert")};
inline const SpecialPrivilege SpecialPrivilege::PermanentDeletion{QStringLiteral("PermanentDeletion")};
inline const SpecialPrivilege SpecialPrivilege::PublishJokerCard{QStringLiteral("PublishJokerCard")};
inline const SpecialPrivilege SpecialPrivilege::PublishTemporaryCard{QStringLiteral("PublishTemporaryCard")};
inline const SpecialPrivilege SpecialPrivilege::RemoteOpen{QStringLiteral("RemoteOpen")};
inline const SpecialPrivilege SpecialPrivilege::RemoteOpenProtected{QStringLiteral("RemoteOpenProtected")};
inline const SpecialPrivilege SpecialPrivilege::ResetLocation{QStringLiteral("ResetLocation")};
inline const SpecialPrivilege SpecialPrivilege::ViewAnyCameras{QStringLiteral("ViewAnyCameras")};
inline const SpecialPrivilege SpecialPrivilege::ViewCardNumbers{QStringLiteral("ViewCardNumbers")};
inline const SpecialPrivilege SpecialPrivilege::ViewUserPin{QStringLiteral("ViewUserPin")};

} // namespace zazure::common
