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
    <message>
        <source>The ports must be numbers from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server cannot be reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server cannot be reached: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server failed to answer the request (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your user name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoggedInAdminWidget</name>
    <message>
        <source>Operator settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuRegistry</name>
    <message>
        <source>Full access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restricted access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doors and maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surveillance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publish cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disaster recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parking management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data handling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subsystems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users and departments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visitor settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Venue admission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access privileges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anti-passback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Masterlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headcount limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicard access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random checking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patrol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activity codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worktime profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worktime reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worktime terminals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutorials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evacuation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageBase</name>
    <message>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are unsaved changes. Do you want to save them?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaceholderPage</name>
    <message>
        <source>This page is not built yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>Operator settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReconnectDialog</name>
    <message>
        <source>Reconnecting</source>
        <translation>Ponowne łączenie</translation>
    </message>
</context>
<context>
    <name>zazure::client::AlertWidget</name>
    <message>
        <source>Alerts: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::ChangePasswordDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The e-mail address could not be checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server cannot be reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server failed to answer the request (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::DisasterNotificationWidget</name>
    <message>
        <source>Evacuation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disasters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::HistoryNavigationWidget</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::LoginDialog</name>
    <message>
        <source>Zazure Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenID Connect Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subsystems:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connections details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostgreSQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite database connection:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostgreSQL database connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signaling Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recently used databases</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::MainWindow</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::MainWindowZazure</name>
    <message>
        <source>Stop disaster plans</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::PatrolNotificationWidget</name>
    <message>
        <source>Patrols in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ongoing patrols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 routes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::RecentDatabasesItem</name>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::SettingsFinderWidget</name>
    <message>
        <source>Search (Ctrl+K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::TaskProgressNotification</name>
    <message>
        <source>1 background task running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 background tasks running</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zazure::client::ZazureApplication</name>
    <message>
        <source>Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server forgot your token. Please login again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnection has timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to the server has been lost. Attempting to reconnect...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
