<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>QObject</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 To</translation>
    </message>
    <message>
        <source>... (%1 more)</source>
        <translation>... (%1 de plus)</translation>
    </message>
    <message>
        <source>Remote server refused the connection (the server is not accepting requests)</source>
        <translation>Le serveur distant a refusé la connexion (le serveur n'accepte pas de requêtes)</translation>
    </message>
    <message>
        <source>Remote server closed the connection prematurely, before the entire reply was received and processed</source>
        <translation>Le serveur distant a fermé la connexion avant que la réponse entière ne soit reçue et traitée</translation>
    </message>
    <message>
        <source>Remote host name was not found (invalid host name)</source>
        <translation>Le nom de l'hôte distant est introuvable (nom d'hôte invalide)</translation>
    </message>
    <message>
        <source>Connection to the remote server timed out</source>
        <translation>Délai dépassé pour la connexion au serveur distant</translation>
    </message>
    <message>
        <source>Operation was canceled by user before it was finished</source>
        <translation>L'opération a été annulée par l'utilisateur avant sa fin</translation>
    </message>
    <message>
        <source>SSL/TLS handshake failed and the encrypted channel could not be established</source>
        <translation>La négociation SSL/TLS a échoué ; le canal chiffré n'a pas pu être établi</translation>
    </message>
    <message>
        <source>Connection was broken due to disconnection from the network</source>
        <translation>La connexion a été coupée par une déconnexion du réseau</translation>
    </message>
    <message>
        <source>Unknown network-related error was detected</source>
        <translation>Une erreur réseau inconnue est survenue</translation>
    </message>
    <message>
        <source>Connection to the proxy server was refused (the proxy server is not accepting requests)</source>
        <translation>Le serveur mandataire a refusé la connexion (il n'accepte pas de requêtes)</translation>
    </message>
    <message>
        <source>Proxy server closed the connection prematurely, before the entire reply was received and processed</source>
        <translation>Le serveur mandataire a fermé la connexion avant que la réponse entière ne soit reçue et traitée</translation>
    </message>
    <message>
        <source>Proxy host name was not found (invalid proxy host name)</source>
        <translation>Le nom de l'hôte mandataire est introuvable (nom invalide)</translation>
    </message>
    <message>
        <source>Connection to the proxy timed out or the proxy did not reply in time to the request sent</source>
        <translation>Délai dépassé pour la connexion au mandataire, ou il n'a pas répondu à temps</translation>
    </message>
    <message>
        <source>Proxy requires authentication in order to honour the request or credential provided were not accepted</source>
        <translation>Le mandataire exige une authentification, ou les identifiants fournis ont été refusés</translation>
    </message>
    <message>
        <source>Unknown proxy-related error was detected</source>
        <translation>Une erreur inconnue du mandataire est survenue</translation>
    </message>
    <message>
        <source>Access to the remote content was denied (similar to HTTP error 401)</source>
        <translation>L'accès au contenu distant a été refusé (semblable à l'erreur HTTP 401)</translation>
    </message>
    <message>
        <source>Operation requested on the remote content is not permitted</source>
        <translation>L'opération demandée sur le contenu distant n'est pas permise</translation>
    </message>
    <message>
        <source>Remote content was not found on the server (similar to HTTP error 404)</source>
        <translation>Le contenu distant est introuvable sur le serveur (semblable à l'erreur HTTP 404)</translation>
    </message>
    <message>
        <source>Remote server requires authentication to serve the content or credential provided were not accepted</source>
        <translation>Le serveur distant exige une authentification, ou les identifiants fournis ont été refusés</translation>
    </message>
    <message>
        <source>Request needed to be sent again</source>
        <translation>La requête a dû être renvoyée</translation>
    </message>
    <message>
        <source>Unknown error related to the remote content was detected</source>
        <translation>Une erreur inconnue liée au contenu distant est survenue</translation>
    </message>
    <message>
        <source>Network Access API cannot honor the request because the protocol is not known</source>
        <translation>L'accès réseau ne peut pas traiter la requête : le protocole est inconnu</translation>
    </message>
    <message>
        <source>Requested operation is invalid for this protocol</source>
        <translation>L'opération demandée est invalide pour ce protocole</translation>
    </message>
    <message>
        <source>Breakdown in protocol was detected (parsing error, invalid or unexpected responses, etc.)</source>
        <translation>Une rupture de protocole est survenue (erreur de lecture, réponses invalides ou inattendues, etc.)</translation>
    </message>
    <message>
        <source>Unknown network error: %1</source>
        <translation>Erreur réseau inconnue : %1</translation>
    </message>
</context>
</TS>
