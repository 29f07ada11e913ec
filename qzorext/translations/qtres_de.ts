<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CZORWizard</name>
    <message>
        <source>Quit the Wizard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please answer Yes or No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hit &lt;Enter&gt; to continue.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateMountPointFolderDialog</name>
    <message>
        <source>Create New Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a folder name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A folder name cannot contain &quot;/&quot; or &quot;\&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder &amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>&amp;Find what:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Match case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match &amp;whole words only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replaced %1 occurrences(s) of &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenerateRangeTableDialog</name>
    <message>
        <source>Generate Range Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include Open-ended Ranges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Ranges:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero is not a valid number of steps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At most %1 ranges can be generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of comma separated bands in min and max must be the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum value must not be smaller than the minimum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The distance between the minimum and the maximum is too large.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpFileDownloader</name>
    <message>
        <source>The help database %1 cannot be reached: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help database %1 cannot be written to the help folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help database %1 could not be downloaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help database %1 is larger than %2 bytes and was not kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a help database; the cached copy is kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help database %1 could not replace its cached copy.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IdSearch</name>
    <message>
        <source>The session failed to create a feature placeholder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read metadata. At least one feature type must be specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error setting constraints on reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The session failed to create a constraint feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to specify the feature index as constraints on the reader</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Restore &amp;Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Changes to Current Page?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save the changes you made to the current options page?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Defaults For Current Page?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to revert this page to the default settings?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <message>
        <source>The connection &apos;&lt;b&gt;%0&lt;/b&gt;&apos; refers to the following missing connections:&lt;br/&gt;&lt;br/&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program %1 is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program %1 could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://www.markdownguide.org/basic-syntax/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown Syntax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSwizzler</name>
    <message>
        <source>Advanced Dataset Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identical Schema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Geodatabase...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Folders...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File/Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subfolders</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORAbstractZoomAction</name>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Zoom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORAccordion</name>
    <message>
        <source>&lt;br&gt;Expand categories to see items.&lt;br&gt;Drag or double-click an item&lt;br&gt;to add the corresponding text.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORArcBy3GeoPage</name>
    <message>
        <source>Arc By 3 Points Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mid Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mid Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mid Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORArcByBulgeGeoPage</name>
    <message>
        <source>Arc By Bulge Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulge:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORArcByCenterGeoPage</name>
    <message>
        <source>Arc By Center Point Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary Radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Angle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweep Angle:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORArcByCenterSEGeoPage</name>
    <message>
        <source>Arc By Center Point With Ends Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary Radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Angle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweep Angle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORBackgroundColorDialogAction</name>
    <message>
        <source>&amp;Background Color...</source>
        <comment>Action Background Color... - Text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a new background color</source>
        <comment>Action Background Color... - Tool Tip</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORBannerWidget</name>
    <message>
        <source>Adding banner...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORBoxGeoPage</name>
    <message>
        <source>Minimum X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Z:</source>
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
    <name>QZORCachedDataModel</name>
    <message>
        <source>Cached Values</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCloseAction</name>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORClothoidGeoPage</name>
    <message>
        <source>Clothoid Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Elevation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Elevation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Direction:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Curvature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Curvature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCodeDialog</name>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ln %1, Col %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are unsaved changes in this editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCodeEditor</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Python</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tcl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Java</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Javascript</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;Font...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Attributes/Functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Line Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Brace Matching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Spaces/&amp;Tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Word Wrap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax Highlighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show line numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show brace matching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show invisible characters like tab, spaces, new line etc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word wrap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Syntax Highlighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Java Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCodeItemEditor</name>
    <message>
        <source> ... (MultiLine)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Value</source>
        <translation type="unfinished"></translation>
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
    <name>QZORCoordSysGallery</name>
    <message>
        <source>Coordinate System Gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Coordinate Systems:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Op&amp;tions...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A coordinate system must be selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCoordSysGalleryMultiSelect</name>
    <message>
        <source>A coordinate system must be selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCoordSysOptionsDialog</name>
    <message>
        <source>Visible Groups</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCoordSysPropertyDialog</name>
    <message>
        <source>Coordinate System Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate System Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ellipsoid Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OGC WKT Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dorv WKT Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORCoordSysUtils</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ellipsoid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR name for coordinate system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expanded ZOR coordinate system name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categorization by region or by type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indicates which Earth model this coordinate system uses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indicates the flattened spherical approximation of the Earth model this coordinate system uses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projection method for coordinate system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement for coordinate system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open &quot;%1&quot;.  Continuing regardless...</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n coordinate-system record(s) of the catalogue were not seven fields with a name of their own and are not listed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QZORCountFilteredFeaturesCommand</name>
    <message>
        <source>Count Filtered Features Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test evaluator failed to process the feature. Please make sure the test conditions are valid</source>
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
    <name>QZORCutTableRowAction</name>
    <message>
        <source>Cut Row</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDefaultsButton</name>
    <message>
        <source>&amp;Presets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDefaultsButtonImpl</name>
    <message>
        <source>Load &apos;%0&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load ZOR Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Preset...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Change Default Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help - Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to update preset values for &apos;%0&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Saving Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you wish to delete the &apos;%0&apos; preset?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDefaultsToolButton</name>
    <message>
        <source>Save/Restore User or ZOR Preset Values</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDefineCoordSysCommand</name>
    <message>
        <source>Define Coordinate System Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not recognized and cannot be defined: %3</source>
        <translation type="unfinished"></translation>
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
    <name>QZORDialog</name>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDirEdit</name>
    <message>
        <source>Folder Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder cannot be added to the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder names holding a double quote or a semicolon are not supported: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDocumentPropertiesEditorDialog</name>
    <message>
        <source>Transformer Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspace Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDocumentPropertiesTabWidget</name>
    <message>
        <source>Last Save Build:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Save Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDocumentPropertiesWidget</name>
    <message>
        <source>Workspace Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformer Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select or create a category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspace Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformer Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Markdown (Recommended for ZOR Hub)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renaming a custom transformer will cause all workspaces referencing this custom transformer to break.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you wish to continue and rename the transformer?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORDuplicateTableRowAction</name>
    <message>
        <source>Duplicate Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZOREditToolBarWidget</name>
    <message>
        <source>Toolbar Preview (drag to re-order, double-click to remove)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Actions (drag or double-click to insert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon and Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;separator&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZOREllipseGeoPage</name>
    <message>
        <source>Center Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary Radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right hand rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left hand rule</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZOREvaluateExpressionCommand</name>
    <message>
        <source>Evaluate Expression on Read Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZOREvaluateFeatureCommand</name>
    <message>
        <source>Evaluate Feature Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test evaluator failed to process the feature. Please make sure the test conditions are valid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoAbstractItem</name>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoAggregateItem</name>
    <message>
        <source>Geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Instance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple Geometry: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Definition Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Instance Local Origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Instance Matrix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoAppearanceReferenceItem</name>
    <message>
        <source>Mapper Alpha Map Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Alpha Mask Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Ambient Map Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Ambient Mask Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Diffuse Map Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Diffuse Mask Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Emissive Map Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Emissive Mask Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Shininess Map Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Shininess Mask Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Specular Map Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Specular Mask Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Bump Map Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapper Bump Mask Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Appearance Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Appearance Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;inherited_or_default_appearance&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> to appearance which is not in the Shared Object Library.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> to appearance named &apos;%1&apos; (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> to an unnamed appearance (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diffuse Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissive Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specular Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shininess</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoArcItem</name>
    <message>
        <source>Arc By Center Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arc By Center Point With Ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arc By Bulge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arc By 3 Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Circle) Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CW/CCW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counter Clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Ellipse) Primary Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Ellipse) Secondary Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mid Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation (Degrees CCW)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Angle (Degrees CCW)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweep Angle (Degrees CCW)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoAreaItem</name>
    <message>
        <source>Linear Boundary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Hand Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Hand Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neither</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoAttributesItem</name>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undefined type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 bit integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 bit unsigned integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16 bit integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16 bit unsigned integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32 bit integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32 bit unsigned integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32 bit real</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64 bit real</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>80 bit real</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64 bit integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64 bit unsigned integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>string: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;invalid&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;null&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoBRepSolidItem</name>
    <message>
        <source>Outer Surface: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Outer Surface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Surface %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Inner Surface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Outer Boundary, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Surface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Surfaces</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoBandItem</name>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Of Rows Per Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Of Columns Per Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nodata Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Known Minimum Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Known Maximum Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Palettes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoBoxItem</name>
    <message>
        <source>First Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoCSGSolidItem</name>
    <message>
        <source>Tree Structure Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Tree</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoCSGSolidTreeItem</name>
    <message>
        <source>Union</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tree Branch: %1 (Binary Operator)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Operand: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Operand: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown CSG Solid Tree Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Operand: Missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Operand: Missing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoClothoidItem</name>
    <message>
        <source>Start Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Coordinate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Elevation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Direction (degrees)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Curvature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Curvature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoComponentGeometryItem</name>
    <message>
        <source>Min Extents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Extents</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoComponentListItem</name>
    <message>
        <source>Components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Of Components: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Scale = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, Scale: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Offset = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, Offset: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Minimum Value = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, Min: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Maximum Value = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, Max: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Component %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;invalid&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoCompositeSolidItem</name>
    <message>
        <source>Part %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 Part)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 Parts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoCompositeSurfaceItem</name>
    <message>
        <source>Part %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 Part)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 Parts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoCoordinatesItem</name>
    <message>
        <source>Coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate Dimension: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformed coordinate: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measures:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoCurveItem</name>
    <message>
        <source>Closed In 3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed In 2D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measures:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoDonutItem</name>
    <message>
        <source>Outer Boundary: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Boundary %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Outer Boundary, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Boundary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Boundaries</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoExtrusionItem</name>
    <message>
        <source>No Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extrusion Vector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Extrusion Vector</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoFaceItem</name>
    <message>
        <source>No Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoGeometryDefinitionReferenceItem</name>
    <message>
        <source>Geometry Definition Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Definition: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoGeometryItem</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (encoded: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;invalid&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoGeometryTraitsItem</name>
    <message>
        <source>Geometry Traits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>true</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;invalid&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;null&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeasuresItem</name>
    <message>
        <source>&lt;default_measure&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshColorPoolItem</name>
    <message>
        <source>Vertex Color Pool</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshNormalPoolItem</name>
    <message>
        <source>Vertex Normal Pool</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshPartColorIndicesItem</name>
    <message>
        <source>Color indices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshPartIndicesItem</name>
    <message>
        <source>&lt;invalid&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshPartItem</name>
    <message>
        <source>Part %1 (%2 %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vertex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vertices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertices in local coordinates:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertex colors:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertex normals in local coordinates:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 texture coordinates:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertex indices: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sidedness</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshPartNormalIndicesItem</name>
    <message>
        <source>Vertex normal indices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshPartTextureCoordinateIndicesItem</name>
    <message>
        <source>Front texture coordinate indices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back texture coordinate indices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshPartVertexIndicesItem</name>
    <message>
        <source>Vertex indices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshPartsItem</name>
    <message>
        <source>Parts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshPositionPoolItem</name>
    <message>
        <source>Local coordinate: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformed coordinate: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshTextureCoordinatePoolItem</name>
    <message>
        <source>Texture Coordinate Pool</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMeshVertexPoolItem</name>
    <message>
        <source>Coordinate Dimension: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertex Pool</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoMultiPartsGeometryItem</name>
    <message>
        <source>Part %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 Part)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 Parts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoOrientedArcItem</name>
    <message>
        <source>Start Coordinate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Coordinate:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoPaletteItem</name>
    <message>
        <source>1 Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoPathItem</name>
    <message>
        <source>Segments</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoPipeItem</name>
    <message>
        <source>No Inner Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Outer Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outer Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Sweep Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweep Path: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoPointCloudComponentsItem</name>
    <message>
        <source>, Encoding: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Component: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Type = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Encoding = %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoPointCloudItem</name>
    <message>
        <source>1 Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Points</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoPointItem</name>
    <message>
        <source>%1 = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;default_measure&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, %3, %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orientation
x = %1
y = %2
z = %3
rotation = %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoRasterGCPsItem</name>
    <message>
        <source>Ground Control Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCP %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>row = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z = %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoRasterItem</name>
    <message>
        <source>Bands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficients in the affine transformation:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x&apos; = %1x %2 %3y %4 %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y&apos; = %1x %2 %3y %4 %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Extents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raster Min X = %1
Raster Min Y = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Extents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raster Max X = %1
Raster Max Y = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Origin X = %1
Origin Y = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spacing X = %1
Spacing Y = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation in Radian CCW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation X in Radian CCW = %1
Rotation Y in Radian CCW = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell Origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell Origin X = %1
Cell Origin Y = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution (Columns x Rows)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affine Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCP Coordinate System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Of Bands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Bands</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoRectangleFaceItem</name>
    <message>
        <source>First Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Point</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoSimpleAreaItem</name>
    <message>
        <source>Boundary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Boundary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boundary: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoSimpleSurfaceItem</name>
    <message>
        <source>Number of Faces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faces</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoSurfaceItem</name>
    <message>
        <source>Sidedness</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoTextItem</name>
    <message>
        <source>Encoding Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Rotation (degrees CCW)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Location As Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Location: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoTextureReferenceItem</name>
    <message>
        <source>Texture Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texture Wrap</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoTransformationMatrixItem</name>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformation Matrix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoTriangleStripItem</name>
    <message>
        <source>Orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoTrianglesItem</name>
    <message>
        <source>Coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unavailable&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoVoxelGridComponentsItem</name>
    <message>
        <source>Component: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Type = %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoVoxelGridItem</name>
    <message>
        <source>1 Voxel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Voxels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureInfoWidget</name>
    <message>
        <source>Copy Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the selected text to the clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Text With Indentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the selected text with indentation to the clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all items in the view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log This Feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log the current feature to the log window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inspect value...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the coordinates and the coordinate system name to the Location Marker dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create a temporary feature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to log the current feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clone a feature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: No Selection Model. Copy Text does not work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFeatureItemModel</name>
    <message>
        <source>Feature Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Vertices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Extents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Extents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to show all skipped child items of a model index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to hide all skipped child items of a model index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to retrieve the model index of the item &apos;%1&apos;. The feature info view will not be updated automatically</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFileChoosers</name>
    <message>
        <source>Select a Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select One or More Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File As</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFilterFeaturesAction</name>
    <message>
        <source>&amp;Filter Features...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display only the features that satisfy the filter conditions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFindAction</name>
    <message>
        <source>&amp;Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFindNextAction</name>
    <message>
        <source>Find &amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next instance of text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFindPreviousAction</name>
    <message>
        <source>Find &amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find previous instance of text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFontDialog</name>
    <message>
        <source>Choose a font</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFontWidget</name>
    <message>
        <source>Select Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font St&amp;yle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview not supported for selected font.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wr&amp;iting System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORFormatModel</name>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coord. Sys.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expanded ZOR format name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common format abbreviation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indicates whether ZOR reads the format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indicates whether ZOR writes the format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File extension associated with the format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indicates whether a custom coordinate system is associated with the format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File-based or folder-based format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File/Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File/URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dorv Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geodatabase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File/Folder/URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format is not supported on this platform (%0).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The description for this format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The short name of this format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether reading to this format is supported or not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether writing to this format is supported or not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file extensions this format supports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether or not this format is coordinate system aware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file types that this format supports.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORGeoPage</name>
    <message>
        <source>Secondary Radius: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformation Matrix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORGeoPageTE</name>
    <message>
        <source>Curve closing method:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extend or Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This controls how the curve is closed.
In Average mode, the curve is closed by modifying the current start and end points of the curve to be the average of the two points.
In Extend mode, the curve will be closed from the end point to the start point by a straight line.
In Extend or Average mode, if the start and end points differ by at most one of X,Y, or Z, Average is chosen, otherwise it defaults to Extend.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORGeodatabaseDialog</name>
    <message>
        <source>File Geodatabase Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geodatabase (.gdb) Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select .gdb Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Geodatabase Folders (*.gdb)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORGeometryDialog</name>
    <message>
        <source>3D coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arc by center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arc by center point with ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arc by 3 points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arc by bulge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangle face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triangle strip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triangle fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clothoid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Creator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Creator (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current XML geometry is not valid for this type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current geometry is not valid.</source>
        <translation type="unfinished"></translation>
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
    <name>QZORHRefDialog</name>
    <message>
        <source>Enter Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display String:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text to show to user that is associated with this URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To what URL should this link go?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORHelpAction</name>
    <message>
        <source>ZOR &amp;Transformers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR &amp;Readers and Writers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR C&amp;oordinate Systems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR &amp;Loomstead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display ZOR Loomstead help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR &amp;Vistrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR &amp;Quelvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display ZOR Quelvane help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Loomstead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Loomstead help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Transformers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Readers and Writers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;oordinate Systems</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORHelpUrlWidget</name>
    <message>
        <source>Use Offline Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORHostGis</name>
    <message>
        <source>Selecting Dorv layers is unavailable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecting layers is only available on 32-bit editions of ZOR because it requires an Dorv Desktop Holvane product to be installed and licensed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Geodatabase</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORHttpHeaderTable</name>
    <message>
        <source>HTTP Headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header has no name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name &apos;%1&apos; holds characters a header name cannot have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the value of &apos;%1&apos; holds a line break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header &apos;%1&apos; is given more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row %1: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORKeyboardCopyWidgetAction</name>
    <message>
        <source>Copy Row</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORKeyboardPasteWidgetAction</name>
    <message>
        <source>Paste Row</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORListPrompt</name>
    <message>
        <source>Enter element numbers such as 0-5,6,7 (at most 10000).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORListPromptDlg</name>
    <message>
        <source>List Element Selection: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos; requires a single value but a list attribute was chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select list element numbers (0 represents the first element)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORListViewAccordionItem</name>
    <message>
        <source>No Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag or double-click to add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORListWidgetEx</name>
    <message>
        <source>Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORLoadingStackWidget</name>
    <message>
        <source>Data Load Failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORLogDialog</name>
    <message>
        <source>Show Log...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Log Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A fatal error has occurred. Check the logfile above for details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrap Lines</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORLogDisplayWidget</name>
    <message>
        <source>&amp;Line Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle line number</source>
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
    <name>QZORLogFileWidget</name>
    <message>
        <source>&amp;Save Log Text...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORLogFilterManager</name>
    <message>
        <source>0 &amp;Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 &amp;Warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &amp;Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &amp;Warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Previous Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Next Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Previous Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Next Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Error messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Warning messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Information messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Error messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Warning messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Information messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all messages</source>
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
    <name>QZORMeasureDistancesAction</name>
    <message>
        <source>&amp;Measure Distances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure Distances</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORMessageBox</name>
    <message>
        <source>Skip this warning in the future</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORMoreWidget</name>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all remaining items [%1,%2]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show items in ranges [%1,%2] and [%3,%4]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORMultiListPromptDlg</name>
    <message>
        <source>Select List Elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type numbers separated by commas to select a range (eg. &quot;0-5,6,7&quot; )
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select elements in list &apos;%0&apos; where 0 represents the first element. 
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select elements in each list where 0 represents the first element. 
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Elements From: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Elements For &apos;%0&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZOROAuthRedirectHandler</name>
    <message>
        <source>The request is too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a redirect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sign-in answer does not belong to this sign-in (state mismatch).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This sign-in answer was refused. Please start the sign-in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sign-in answer holds no code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sign-in failed. You may close this window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in complete. You may close this window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZOROptionsFontWidget</name>
    <message>
        <source>Enter an installed font family, optionally followed by a size and styles.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZOROrderedAttributeListWidget</name>
    <message>
        <source>Available attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected attributes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZOROrderedListWidget</name>
    <message>
        <source>Available items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORPackageInstaller</name>
    <message>
        <source>ZOR Package install summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name             : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version          : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author           : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformers     : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formats          : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Services     : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web File Systems : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Python Packages  : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing &lt;b&gt;%0&lt;/b&gt; package version &lt;b&gt;%1&lt;/b&gt; is same as the package being installed.&lt;br&gt;&lt;br&gt;Do you wish to reinstall?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing &lt;b&gt;%0&lt;/b&gt; package is newer than the package being installed.&lt;br&gt;&lt;br&gt;Do you wish to downgrade from version &lt;b&gt;%1&lt;/b&gt; to version &lt;b&gt;%2&lt;/b&gt; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing ZOR Package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is recommended to install packages only from verified publishers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package &quot;%1&quot; is from an unverified publisher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About to install package &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing &lt;b&gt;%1&lt;/b&gt; ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package install failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to install package: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Package: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All components installed with this package will be removed. Workspaces depending on those components may not work as expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing Package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing &lt;b&gt;%1&lt;/b&gt; ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package uninstall failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to uninstall package: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORPointGeoPage</name>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORProgressDialog</name>
    <message>
        <source>Transferred %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferred %1 (%2/sec)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferred %1 of %2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferred %1 of %2 (%3/sec)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completing transfer...</source>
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
    <name>QZORRangeMapModel</name>
    <message>
        <source>Default:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRangeTable</name>
    <message>
        <source>&amp;Generate...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRasterUtil</name>
    <message>
        <source>NULL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REAL64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REAL32</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UINT64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INT64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UINT32</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INT32</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UINT16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INT16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UINT8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INT8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGBA32</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB48</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGBA64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GRAY8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GRAY16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RED8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RED16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GREEN8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GREEN16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLUE8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLUE16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALPHA8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALPHA16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STRING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation type="unfinished"></translation>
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
    <name>QZORReadAttributesCommand</name>
    <message>
        <source>Read Attributes Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReadCacheFilenameMetadataCommand</name>
    <message>
        <source>Read Cache Filename Metadata Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReadEnvelopeIdsCommand</name>
    <message>
        <source>Read Envelope Ids Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>envelope ids</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReadExtentsCommand</name>
    <message>
        <source>Read Extents Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading extents for feature type &apos;%1&apos; ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extents of Feature Type &apos;%1&apos;: (%2, %3, %4), (%5, %6, %7)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It takes %1 msec to read the extents of all features</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall Extents: (%1, %2, %3), (%4, %5, %6)</source>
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
    <message>
        <source>Failed to create a constraint feature to read all features.</source>
        <translation type="unfinished"></translation>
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
    <name>QZORReadFeatureIdsCommand</name>
    <message>
        <source>Read Feature Ids Command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReadFeatureStatisticsCommand</name>
    <message>
        <source>Read Feature Statistics Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The feature (%1) extents: minx=&apos;%2&apos;, miny=&apos;%3&apos;, minz=&apos;%4&apos;, maxx=&apos;%5&apos;, maxy=&apos;%6&apos;, maxz=&apos;%7&apos; is too extreme. This feature will not be drawn in the graphics view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Features read: %1</source>
        <translation type="unfinished">Gelesene Objekte: %1</translation>
    </message>
    <message>
        <source>Total features read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 feature(s) in total will not be drawn in the graphics view due to extreme extents. They can be selected as features with no geometry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReadMetadataFeatureCommand</name>
    <message>
        <source>Read Metadata Feature Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Features read: %1</source>
        <translation type="unfinished">Gelesene Objekte: %1</translation>
    </message>
    <message>
        <source>The session failed to create a feature placeholder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The session failed to create a constraint feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>metadata features</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to specify the feature index as constraints on the reader</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReadNonSpatialIdsCommand</name>
    <message>
        <source>Read Non-spatial Ids Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>envelope ids</source>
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
    <message>
        <source>The constraints feature was not carried to this process</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRectangleFaceGeoPage</name>
    <message>
        <source>First Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Point X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Point Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Point Z:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRefreshAction</name>
    <message>
        <source>&amp;Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh the Active View (Reload data from the source)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRegExpEditor</name>
    <message>
        <source>A single character of: a, b, or c</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any digit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any single character except: a, b, or c</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a or b</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any single character in the range a-z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero or one of a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any single character in the range a-z or A-Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero or more of a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start of line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One or more of a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End of line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exactly 3 of a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any single character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 or more of a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any whitespace character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Between 3 and 6 of a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any word character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular Expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test String</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a string to test here...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matches Regular Expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (case sensitive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (case insensitive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test string exactly matches regular expression.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test string does not exactly match regular expression.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains %1 Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains %1 Matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformer Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular Expressions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular Expression Editor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReplaceAction</name>
    <message>
        <source>&amp;Replace...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORReprojectGeometryCommand</name>
    <message>
        <source>Reproject Geometry Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ZOR session is invalid. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ZOR session is not able to create a feature. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ZOR session does not have the valid geometry tools. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The coordinate system &apos;%1&apos; is not known in the process. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The point %1 has a coordinate that is not a finite number. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The polygon %1 has a coordinate that is not a finite number. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The center of the circle %1 has a coordinate that is not a finite number. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit &apos;%1&apos; of the radius of the circle %2 is not a unit of length. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The radius &apos;%1 %2&apos; of the circle %3 is not greater than zero. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The radius &apos;%1 %2&apos; of the circle %3 covers more than half the earth. Unable to reproject the geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ZOR session is not able to create a point. Unable to reproject the point geometries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to access the coordinate system manager. No circles will be reprojected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to define the coordinate system &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The coordinate system &apos;%1&apos; is defined successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to reproject the center &apos;(%1,%2,%3)&apos; of the circle with a radius of &apos;%4 %5&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clip the circle at the pole: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRichEdit</name>
    <message>
        <source>Markdown Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># Heading1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>## Heading2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>### Heading3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**bold**</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_italics_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Bullet Item 1&lt;br&gt;- Bullet Item 2&lt;br&gt;- &amp;nbsp;. . .&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Number Item 1&lt;br&gt;2. Number Item 2&lt;br&gt;3.  &amp;nbsp;. . . </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links/Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[text](url)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>![alt-text](url)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Blocks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`Inline Code`</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(4 Spaces)Multi-Line Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line1(2 spaces)&lt;br&gt;line2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown Quick Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete Markdown Syntax</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRichEditFormattingBar</name>
    <message>
        <source>Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Block</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORRichEditFormattingController</name>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bullet list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Font...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Link...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inline Code Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-line Code Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a font</source>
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
    <name>QZORSaveDefaultsDlg</name>
    <message>
        <source>Create Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Preset As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferred Default Set:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failure to create preset &apos;%0&apos;.  This is likely due to a name conflict with an existing preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failure to create preset &apos;%0&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Creating Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving values as preset: %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORSelectAllCheckBox</name>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORSelectNoGeometryAction</name>
    <message>
        <source>Select All Features with &amp;No Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select No Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all features with no geometry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORSelectionTreeWidget</name>
    <message>
        <source>Select an Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect Children</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Children</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORSelectionWidget</name>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add more files:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open advanced browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select One or More File(s) to Include</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORServerMountPointBrowserDialog</name>
    <message>
        <source>Shared Resource Browser</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORServerMountPointBrowserWidget</name>
    <message>
        <source>&amp;New Folder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder, then click &apos;New Folder...&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORServerUtil</name>
    <message>
        <source>Contacting Remote Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action canceled by user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed due to invalid user credentials.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection to ZOR Server could be established, but the specified user credentials could not be authenticated. Ensure that valid user credentials are specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed due to insufficient user rights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection to ZOR Server could be established, but the specified user credentials were not authorized to use this service. Ensure with your server administrator that your user credentials are authorized to use this service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected category was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category may no longer exist on ZOR Hub -- please refresh the list of ZOR Hub templates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected template was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The template may no longer exist on ZOR Hub -- please refresh the list of ZOR Hub templates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected repository was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified repository was no longer found on ZOR Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User is not authorized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified user credentials were not authorized to perform this action. Ensure with your server administrator that your user credentials are authorized to perform this action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed using Windows session credentials.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection to ZOR Server could be established, but the Windows session credentials could not be authenticated. Ensure that ZOR Server is configured for single sign-on authentication, and that the Windows session credentials are valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file for writing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be opened for writing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file for reading.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be opened for reading. Ensure that the file exists and can be read by the current user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User credentials are incorrect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified user credentials could not be authenticated. Ensure that valid user credentials are specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to ZOR Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection to ZOR Server could not be established. Ensure that the address to ZOR Server is correct.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to use web connection to connect to ZOR Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If connecting to ZOR Server 2013 or older, use the corresponding version of ZOR Loomstead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A problem was encountered during the ZOR Server request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refer to the Translation Log window for details about the specific error encountered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully established connection to ZOR Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not establish a connection to ZOR Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ensure that the connection parameters are correctly entered and the ZOR Server can be reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not access content listing from ZOR Hub. If your machine is offline, please go online to access additional transformers and templates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Create Connections&lt;/b&gt; and &lt;b&gt;Manage Connections&lt;/b&gt; permissions are required when uploading web services or connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional permissions are required to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully created new repository &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional permissions are required to upload connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to upload &lt;b&gt;%1&lt;/b&gt; because &lt;b&gt;Create Connections&lt;/b&gt; permission is required to upload connections to ZOR Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection with the same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to upload &lt;b&gt;%1&lt;/b&gt; because a connection with the same name already exists on ZOR Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A subscription with the same name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to use &lt;b&gt;Notification Service&lt;/b&gt; because a workspace subscription with the same name already exists on ZOR Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web service not supported by ZOR Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connected ZOR Server does not support this type of web service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared Resource Folder (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repository (Files Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected files will be uploaded to:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s), %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 folder(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s), %2 and %3 folder(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOR Server URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repository</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmodified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded Resources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Included Writers in Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Included Writers in Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscription Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded Connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded Web Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded Packages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publish Summary</source>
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
    <message>
        <source>The engine thread was stopped before the command ran</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORSlideShowWidget</name>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 2 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 5 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 10 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 30 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 60 seconds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORStopAction</name>
    <message>
        <source>&amp;Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the rendering process</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORStoreFetcher</name>
    <message>
        <source>&apos;%1&apos; was previously downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of &apos;%1&apos; is available for download.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to update your local copy with the new version?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not download &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A problem was encountered while trying to download from ZOR Hub.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTabWidget</name>
    <message>
        <source>Always &amp;Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always show the tab bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always &amp;Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always hide the tab bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the tab bar only when there is more than one tab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the next tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the previous tab</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTableEdit</name>
    <message>
        <source>Move &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTableInsertDlg</name>
    <message>
        <source>Insert Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTableWidget</name>
    <message>
        <source>Insert Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Backspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Row</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTestEvaluator</name>
    <message>
        <source>The test operator &apos;%1&apos; is invalid. The operator must be %2, %3, or %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test clause &apos;%1&apos; is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The composite expression &apos;%1&apos; is invalid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTestNetworkConnection</name>
    <message>
        <source>Internet Connection Status: %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTextEdit</name>
    <message>
        <source>Copy selected text to the clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Text...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save text to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Word Wrap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle word wrap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save text as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt);;Log files (*.log);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTextGeoPage</name>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text String:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No rotation</source>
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
<context>
    <name>QZORToolBar</name>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon And Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon Only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTransformerNameValidator</name>
    <message>
        <source>Name is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid name specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid name specified - transformer exists</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTranslationLog</name>
    <message>
        <source>Translation Log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORTransparencySlider</name>
    <message>
        <source>Transparent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(No Fill)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Fill)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUse2DModeAction</name>
    <message>
        <source>&amp;2D</source>
        <comment>Action 2D - Text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock the current view in 2D</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUse3DModeAction</name>
    <message>
        <source>&amp;3D</source>
        <comment>Action 3D - Text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock the current view in 3D</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUseOrbitModeAction</name>
    <message>
        <source>O&amp;rbit Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the orbit mode to control the camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUsePanModeAction</name>
    <message>
        <source>&amp;Pan Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the pan mode to control the camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUseSelectionModeAction</name>
    <message>
        <source>&amp;Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select features and display information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUseTableViewModeAction</name>
    <message>
        <source>&amp;Table View</source>
        <comment>Action Use Table View Mode - Text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the table of the current view in the central area</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUseZoomInModeAction</name>
    <message>
        <source>Zoom &amp;In Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the zoom in mode to control the camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUseZoomOutModeAction</name>
    <message>
        <source>Zoom &amp;Out Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the zoom out mode to control the camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUserPopupLogger</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORUsernamePasswordDlg</name>
    <message>
        <source>Login failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login to %0 failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login required for %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a username and password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORWidgetHelpers</name>
    <message>
        <source>Hide %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORWizard</name>
    <message>
        <source>Show Changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORWizardPage</name>
    <message>
        <source>Invalid Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORZoomControl</name>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORZoomToFullExtentAction</name>
    <message>
        <source>Zoom to Full &amp;Extent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Extents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to full extent of all visible geometries</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZORZoomToSelectedFeatureAction</name>
    <message>
        <source>Zoom to Selected &amp;Feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+J</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to selected feature</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UniqueColumnModelValidator</name>
    <message>
        <source>The table needs at least one row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row %1 must fill all of its required columns or none of them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qzorobjects::QZORObjectsUtil</name>
    <message>
        <source>Undefined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nested Areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nested Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nested Texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggregate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triangle Fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triangle Strip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Composite Surface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extrusion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BREP Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangle Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-Surface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Composite Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSG Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nested Surfaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feature Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nested Curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nested Solids</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tableEdit</name>
    <message>
        <source>Insert a row above the current row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the current row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the current row up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the current row down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
