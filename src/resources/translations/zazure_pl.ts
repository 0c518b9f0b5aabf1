<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>AbstractLoginDialog</name>
    <message>
        <source>The server %1 presented a certificate that no trusted authority vouches for.

SHA-256 fingerprint:
%2

Trust this certificate for this connection only if the fingerprint matches the one of your server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untrusted server certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unencrypted connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to %1 is not encrypted: passwords and data travel in the clear. Use HTTPS unless the network is trusted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error occurred during the connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid username or password.</source>
        <translation>Nieprawidłowa nazwa użytkownika lub hasło.</translation>
    </message>
    <message>
        <source>Brute-force protection active. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This client is incompatible with the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Client v%1 Installer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This client is incompatible with the server (v%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server supplied an invalid SSL certificate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No operator exists with given LDAP identifier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot connect to auth server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plugin required to connect: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server missing required plugin: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No authentication token received.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no available companies for this operator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal socket is unreachable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection with the server was lost.</source>
        <translation>Utracono połączenie z serwerem.</translation>
    </message>
    <message>
        <source>Database file not exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected database file no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database path error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database cannot be in the same directory or in a subdirectory relative to the executable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no stored connection named &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No company</source>
        <translation>Brak firmy</translation>
    </message>
    <message>
        <source>The companies of the operator could not be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
</context>
<context>
    <name>ReconnectDialog</name>
    <message>
        <source>Reconnecting</source>
        <translation>Ponowne łączenie</translation>
    </message>
</context>
</TS>
