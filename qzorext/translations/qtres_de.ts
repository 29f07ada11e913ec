<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>PythonFactory</name>
    <message>
        <source>%1: Python is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the feature could not be copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PythonFactory: &apos;%1&apos; needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PythonFactory: &apos;%1&apos; expected after &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PythonFactory: unexpected word &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: SYMBOL_NAME, INPUT FEATURE_TYPE and OUTPUT FEATURE_TYPE are required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no output feature could be made</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 TB</translation>
    </message>
    <message>
        <source>... (%1 more)</source>
        <translation>... (%1 weitere)</translation>
    </message>
    <message>
        <source>Remote server refused the connection (the server is not accepting requests)</source>
        <translation>Der entfernte Server hat die Verbindung abgelehnt (der Server nimmt keine Anfragen an)</translation>
    </message>
    <message>
        <source>Remote server closed the connection prematurely, before the entire reply was received and processed</source>
        <translation>Der entfernte Server hat die Verbindung vorzeitig geschlossen, bevor die ganze Antwort empfangen und verarbeitet war</translation>
    </message>
    <message>
        <source>Remote host name was not found (invalid host name)</source>
        <translation>Der Name des entfernten Rechners wurde nicht gefunden (ungültiger Rechnername)</translation>
    </message>
    <message>
        <source>Connection to the remote server timed out</source>
        <translation>Zeitüberschreitung bei der Verbindung zum entfernten Server</translation>
    </message>
    <message>
        <source>Operation was canceled by user before it was finished</source>
        <translation>Der Vorgang wurde vom Benutzer abgebrochen, bevor er beendet war</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed and the encrypted channel could not be established</source>
        <translation>Der SSL/TLS-Handshake ist fehlgeschlagen; der verschlüsselte Kanal konnte nicht aufgebaut werden</translation>
    </message>
    <message>
        <source>Connection was broken due to disconnection from the network</source>
        <translation>Die Verbindung wurde unterbrochen, weil das Netzwerk getrennt wurde</translation>
    </message>
    <message>
        <source>Unknown network-related error was detected</source>
        <translation>Ein unbekannter Netzwerkfehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Connection to the proxy server was refused (the proxy server is not accepting requests)</source>
        <translation>Der Proxy-Server hat die Verbindung abgelehnt (der Proxy-Server nimmt keine Anfragen an)</translation>
    </message>
    <message>
        <source>Proxy server closed the connection prematurely, before the entire reply was received and processed</source>
        <translation>Der Proxy-Server hat die Verbindung vorzeitig geschlossen, bevor die ganze Antwort empfangen und verarbeitet war</translation>
    </message>
    <message>
        <source>Proxy host name was not found (invalid proxy host name)</source>
        <translation>Der Name des Proxy-Rechners wurde nicht gefunden (ungültiger Proxy-Rechnername)</translation>
    </message>
    <message>
        <source>Connection to the proxy timed out or the proxy did not reply in time to the request sent</source>
        <translation>Zeitüberschreitung bei der Verbindung zum Proxy, oder der Proxy hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>Proxy requires authentication in order to honour the request or credential provided were not accepted</source>
        <translation>Der Proxy verlangt eine Anmeldung, oder die angegebenen Zugangsdaten wurden nicht angenommen</translation>
    </message>
    <message>
        <source>Unknown proxy-related error was detected</source>
        <translation>Ein unbekannter Proxy-Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Access to the remote content was denied (similar to HTTP error 401)</source>
        <translation>Der Zugriff auf den entfernten Inhalt wurde verweigert (ähnlich HTTP-Fehler 401)</translation>
    </message>
    <message>
        <source>Operation requested on the remote content is not permitted</source>
        <translation>Der verlangte Vorgang ist für den entfernten Inhalt nicht erlaubt</translation>
    </message>
    <message>
        <source>Remote content was not found on the server (similar to HTTP error 404)</source>
        <translation>Der entfernte Inhalt wurde auf dem Server nicht gefunden (ähnlich HTTP-Fehler 404)</translation>
    </message>
    <message>
        <source>Remote server requires authentication to serve the content or credential provided were not accepted</source>
        <translation>Der entfernte Server verlangt eine Anmeldung, oder die angegebenen Zugangsdaten wurden nicht angenommen</translation>
    </message>
    <message>
        <source>Request needed to be sent again</source>
        <translation>Die Anfrage musste erneut gesendet werden</translation>
    </message>
    <message>
        <source>Unknown error related to the remote content was detected</source>
        <translation>Ein unbekannter Fehler beim entfernten Inhalt ist aufgetreten</translation>
    </message>
    <message>
        <source>Network Access API cannot honor the request because the protocol is not known</source>
        <translation>Die Netzwerkschnittstelle kann die Anfrage nicht ausführen, weil das Protokoll unbekannt ist</translation>
    </message>
    <message>
        <source>Requested operation is invalid for this protocol</source>
        <translation>Der verlangte Vorgang ist für dieses Protokoll ungültig</translation>
    </message>
    <message>
        <source>Breakdown in protocol was detected (parsing error, invalid or unexpected responses, etc.)</source>
        <translation>Ein Protokollfehler ist aufgetreten (Lesefehler, ungültige oder unerwartete Antworten usw.)</translation>
    </message>
    <message>
        <source>Unknown network error: %1</source>
        <translation>Unbekannter Netzwerkfehler: %1</translation>
    </message>
    <message>
        <source>Help is available</source>
        <translation>Hilfe ist verfügbar</translation>
    </message>
    <message>
        <source>ZOR Desktop cannot access help files. For troubleshooting tips, please see %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORBuildInfo</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Locale</source>
        <translation>Gebietsschema</translation>
    </message>
    <message>
        <source>Codepage</source>
        <translation>Codepage</translation>
    </message>
    <message>
        <source>Home Folder</source>
        <translation>Basisordner</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Betriebssystem</translation>
    </message>
</context>
<context>
    <name>QZORCommand</name>
    <message>
        <source>Application Error: ZORObjects operation failed to execute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred during execution of command %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCommandDispatcher</name>
    <message>
        <source>The command dispatcher was destroyed before the command ran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command was posted to a worker process that does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reserved worker process is gone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start a zorobjectsworker process for the command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCommandWorker</name>
    <message>
        <source>ZORObjects: Executing &quot;%1&quot; on thread %2...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCreateFeatureCommand</name>
    <message>
        <source>Create Feature Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCreateSessionCommand</name>
    <message>
        <source>Create Session Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session directives should be paired values. An empty string was added to the end to the directive list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1NUMBER OF DIRECTIVES: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create a ZOR session.
 Please contact Orrindale for support.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR session was created successfully</source>
        <translation>Die ZOR-Sitzung wurde erfolgreich erstellt</translation>
    </message>
</context>
<context>
    <name>QZORDestroyFeatureCommand</name>
    <message>
        <source>Destroy Feature Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDestroyReaderCommand</name>
    <message>
        <source>Destroy Reader Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDestroySessionCommand</name>
    <message>
        <source>Destroy Session Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to destroy the ZOR session</source>
        <translation>Die ZOR-Sitzung konnte nicht beendet werden</translation>
    </message>
    <message>
        <source>ZOR session was destroyed successfully</source>
        <translation>Die ZOR-Sitzung wurde erfolgreich beendet</translation>
    </message>
</context>
<context>
    <name>QZORGetFormatInfoCommand</name>
    <message>
        <source>Get Format Info Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORLogFeatureCommand</name>
    <message>
        <source>Log Feature Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>=========================== FEATURE INFORMATION ===========================</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORMacroCommand</name>
    <message>
        <source>Macro Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORPythonModule</name>
    <message>
        <source>Error opening module %1</source>
        <translation>Fehler beim Öffnen des Moduls %1</translation>
    </message>
</context>
<context>
    <name>QZORReadAllSchemaCommand</name>
    <message>
        <source>Read All Schema Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schema feature function &apos;%1&apos; returns %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to perform function &apos;%1&apos; on the schema feature. The original schema feature will be used</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReadFeatureBoundCommand</name>
    <message>
        <source>Read Feature Bound Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReadFeatureCommand</name>
    <message>
        <source>Read Feature Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The session failed to create a feature placeholder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>features</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Features read: %1</source>
        <translation>Gelesene Objekte: %1</translation>
    </message>
</context>
<context>
    <name>QZORReadFeatureCoordSysCommand</name>
    <message>
        <source>Read Feature Coord. Sys. Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReadSchemaCommand</name>
    <message>
        <source>Read Schema Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The session failed to create a feature placeholder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading schema ...</source>
        <translation>Schema wird gelesen ...</translation>
    </message>
    <message>
        <source>schema features</source>
        <translation>Schemaobjekte</translation>
    </message>
</context>
<context>
    <name>QZORReaderCommand</name>
    <message>
        <source>Reader Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reader directives should be paired values. An empty string was added to the end to the directive list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dataset parameters should be paired values. An empty string was added to the end to the parameter list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to make constraint feature since the session is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to make constraint feature.  Unable to clone constraint feature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to execute the reader command since the session is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to flush the cached geometries from the reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create &apos;%1&apos; reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; reader was created successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open the dataset &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dataset &apos;%1&apos; was opened successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to apply the constraints feature to the reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to close the dataset</source>
        <translation>Der Datensatz konnte nicht geschlossen werden</translation>
    </message>
    <message>
        <source>The dataset &apos;%1&apos; was closed successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dataset was closed successfully</source>
        <translation>Der Datensatz wurde erfolgreich geschlossen</translation>
    </message>
    <message>
        <source>The &apos;%1&apos; reader was destroyed successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reader was destroyed successfully</source>
        <translation>Der Leser wurde erfolgreich freigegeben</translation>
    </message>
    <message>
        <source>READER INFO:</source>
        <translation>LESER:</translation>
    </message>
    <message>
        <source>%1FORMAT: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1CACHE FEATURES ENABLED: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YES</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEIN</translation>
    </message>
    <message>
        <source>%1NUMBER OF DIRECTIVES: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DATASET INFO:</source>
        <translation>DATENSATZ:</translation>
    </message>
    <message>
        <source>%1DATASET: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1NUMBER OF PARAMETERS: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read %1 from dataset &apos;%2&apos; using the &apos;%3&apos; reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read %1 from dataset &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read %1 using the &apos;%2&apos; reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRunBrevinPipelineCommand</name>
    <message>
        <source>Run Brevin Pipeline Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRunFunctionCommand</name>
    <message>
        <source>Function Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORSingleProcessWorker</name>
    <message>
        <source>The zorobjectsworker process ended before the command finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the zorobjectsworker process was dropped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The state of the command sent back by the zorobjectsworker process could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No zorobjectsworker process is running to execute the command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The zorobjectsworker process is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The zorobjectsworker process was stopped before the command finished</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORSingleWorkerThreadCommandManager</name>
    <message>
        <source>Single Worker Thread Command System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTime</name>
    <message>
        <source>TIME ELAPSED: %1 ms</source>
        <translation>VERSTRICHENE ZEIT: %1 ms</translation>
    </message>
</context>
</TS>
