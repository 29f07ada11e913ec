<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
</context>
</TS>
