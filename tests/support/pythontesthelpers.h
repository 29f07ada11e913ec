#pragma once

// Helpers of the Python tests: a package written into a temporary folder, so tests call code
// of their own through the same path as the installation's packages, and a count of the
// warnings the Python code logs.

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

inline bool writePythonPackage(const QTemporaryDir &dir, const QString &package, const QByteArray &source,
                               const QString &file = QStringLiteral("__init__.py"))
{
    if (!QDir(dir.path()).mkpath(package))
        return false;
    QFile out(dir.filePath(package + QLatin1Char('/') + file));
    return out.open(QIODevice::WriteOnly) && out.write(source) == source.size();
}

// Collects the messages of the "zor.python" category while it lives.
class PythonLogCapture
{
public:
    PythonLogCapture()
    {
        messages().clear();
        previous() = qInstallMessageHandler(&PythonLogCapture::handler);
    }
    ~PythonLogCapture() { qInstallMessageHandler(previous()); }

    QStringList lines() const
    {
        QMutexLocker locker(&mutex());
        return messages();
    }
    int count(const QString &part) const { return lines().filter(part).size(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (context.category && QByteArray(context.category) == "zor.python") {
            QMutexLocker locker(&mutex());
            messages() << text;
            return;
        }
        if (previous())
            previous()(type, context, text);
    }
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
};
