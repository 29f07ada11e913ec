// Writes sample feature stores for tests and the example host:
//   zorsamplegen [--points N] OUTPUT.pvq...
//   zorsamplegen [--points N] --caches FOLDER   (one feature cache per feature type)
#include "samplestore.h"

#include <zor/izorsession.h>
#include <zor/zor.h>

#include <QCoreApplication>
#include <QTextStream>

// Each option is cut out of the argument list once it is read, so whatever is left counts as an
// output path. The exit status is 2 for a bad command line, 1 when the session or a file fails,
// and otherwise 0.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    int points = 1000;
    const int at = args.indexOf(QStringLiteral("--points"));
    if (at >= 0) {
        bool ok = false;
        // With --points as the last argument, value() gives an empty string, which toInt refuses,
        // so a missing count ends in the same message as a malformed one.
        points = args.value(at + 1).toInt(&ok);
        if (!ok || points < 0) {
            err << "zorsamplegen: --points needs a count of zero or more\n";
            return 2;
        }
        args.erase(args.begin() + at, args.begin() + std::min(int(args.size()), at + 2));
    }
    QString caches;
    const int cacheAt = args.indexOf(QStringLiteral("--caches"));
    if (cacheAt >= 0) {
        caches = args.value(cacheAt + 1);
        args.erase(args.begin() + cacheAt, args.begin() + std::min(int(args.size()), cacheAt + 2));
    }
    // Equal means both empty or both filled: exactly one mode must be chosen, so output paths
    // beside --caches FOLDER are refused just as an empty command line is.
    if (args.isEmpty() == caches.isEmpty()) {
        err << "usage: zorsamplegen [--points N] OUTPUT.pvq...\n"
               "       zorsamplegen [--points N] --caches FOLDER\n";
        return 2;
    }
    IZORSession *session = nullptr;
    if (ZOR_createSession(session) != ZOR_SUCCESS || session->init(nullptr) != ZOR_SUCCESS) {
        err << "zorsamplegen: the engine cannot make a session\n";
        return 1;
    }
    int status = 0;
    if (!caches.isEmpty()) {
        QString error;
        const QStringList files = zorsample::writeSampleCaches(*session, caches, points, error);
        if (files.isEmpty()) {
            err << "zorsamplegen: " << caches << ": " << error << "\n";
            status = 1;
        }
        QTextStream out(stdout);
        for (const QString &f : files)
            out << f << "\n";
    }
    // A path that fails does not stop the ones after it; the status stays at 1 to the end.
    for (const QString &path : args) {
        QString error;
        if (!zorsample::writeSampleStore(*session, path, points, error)) {
            err << "zorsamplegen: " << path << ": " << error << "\n";
            status = 1;
        }
    }
    ZOR_destroySession(session);
    return status;
}
